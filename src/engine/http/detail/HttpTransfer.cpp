/*
 * Turns one exchange into a configured libcurl easy handle and gathers the answer from libcurl's
 * callbacks. The constructor sets every option or leaves the handle null with a reason in
 * errorText_. While HttpClient polls, the header and body callbacks fill response_ and may stop
 * the transfer by noting a reason in failure_. Finish or MarkAborted then settles the outcome, and
 * Deliver passes it to the exchange. The object must stay at its address throughout, since libcurl
 * holds pointers to it and its buffers.
 */
#include "engine/http/detail/HttpTransfer.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <vector>

#include "engine/http/detail/CurlLibrary.hpp"

namespace engine {
namespace {

// Only the web's own schemes: an address from a server must not make us read
// local files or talk to anything else through a redirect.
constexpr const char* kAllowedProtocols = "http,https";

// An exchange that starts on https never drops to plain http on a redirect:
// a 307/308 would re-send its body (card data included) in the clear.
const char* RedirectProtocolsFor(const std::string& url) {
    bool secure = url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://", [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) == b;
                  });
    return secure ? "https" : kAllowedProtocols;
}

// One redirect more makes libcurl fail the transfer, which Finish reports as Error.
constexpr long kMaxRedirects = 8;

const char* MethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Delete: return "DELETE";
    }
    return "GET";
}

// Spelled out as ranges because isalnum depends on the locale.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Works byte by byte, so a UTF-8 "é" becomes %C3%A9, and a space becomes %20 rather than "+". The
// unsigned cast keeps the index into kHex from going negative.
void AppendEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

// A CR or LF in a header would let the text that follows it become a header
// (or a whole request) of its own.
bool IsSafeHeader(const HttpHeader& header) {
    // NUL is refused as well: the lines reach libcurl as C strings and would be cut off there. A
    // colon in the name would move the border between name and value.
    auto unsafe = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    return !header.first.empty() && header.first.find(':') == std::string::npos &&
           std::none_of(header.first.begin(), header.first.end(), unsafe) &&
           std::none_of(header.second.begin(), header.second.end(), unsafe);
}

// Lets a header set by the caller take the place of a default in ConfigureHeaders.
bool HasHeader(const HttpExchange& exchange, std::string_view name) {
    return std::any_of(exchange.headers().begin(), exchange.headers().end(),
                       [name](const HttpHeader& h) { return HttpHeaderNameEquals(h.first, name); });
}

std::string_view TrimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    return line;
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string UrlEncodeForm(const std::vector<HttpHeader>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // From the second field on, out holds at least one "=", so this test works even for empty
        // names. The fields a = "1 2" and b = "x&y" give a=1%202&b=x%26y.
        if (!out.empty()) out += '&';
        AppendEncoded(out, name);
        out += '=';
        AppendEncoded(out, value);
    }
    return out;
}

HttpTransfer::HttpTransfer(std::shared_ptr<HttpExchange> exchange, const CurlApi* curl)
    : exchange_(std::move(exchange)), curl_(curl) {
    if (!curl_) {
        errorText_ = "there is no HTTP library in this run";
        return;
    }
    handle_ = curl_->easy_init();
    // A half-configured handle is dropped so that HttpClient::Start sees null and queues the
    // transfer as ended. A header list or form already built stays for the destructor.
    if (handle_ && !Configure()) {
        curl_->easy_cleanup(handle_);
        handle_ = nullptr;
    }
    if (!handle_ && errorText_.empty()) errorText_ = "the HTTP client could not set up the transfer";
}

// HttpClient must have taken the handle off its multi handle by now. The easy handle goes first,
// since its options point at the list and the form; libcurl's two free functions accept null.
HttpTransfer::~HttpTransfer() {
    if (!curl_) return;
    if (handle_) curl_->easy_cleanup(handle_);
    curl_->slist_free_all(headerList_);
    curl_->mime_free(mime_);
}

// The first refused option leaves ok false and skips the rest. libcurl copies the strings set
// here, but not the error buffer or the callback targets.
bool HttpTransfer::Configure() {
    const std::string& url = exchange_->url();
    const double timeout = exchange_->timeoutSeconds();
    bool ok = curl_->easy_setopt(handle_, CURLOPT_URL, url.c_str()) == CURLE_OK;
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_PRIVATE, this) == CURLE_OK;
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_ERRORBUFFER, errorBuffer_) == CURLE_OK;
    // The loop thread must never take a signal for a DNS time-out.
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK;
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocolsFor(url)) == CURLE_OK;
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    // The game compresses its own bodies and expands them itself: hand over
    // the bytes as they came, whatever Content-Encoding says.
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_HTTP_CONTENT_DECODING, 0L) == CURLE_OK;
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody) == CURLE_OK;
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_WRITEDATA, this) == CURLE_OK;
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader) == CURLE_OK;
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_HEADERDATA, this) == CURLE_OK;
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_PREREQFUNCTION, &HttpTransfer::OnRequestReady) == CURLE_OK;
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_PREREQDATA, this) == CURLE_OK;
    // Stops an answer that announces its size; OnBodyBytes counts what really arrives.
    ok = ok && curl_->easy_setopt(handle_, CURLOPT_MAXFILESIZE_LARGE,
                                static_cast<curl_off_t>(exchange_->maxBodyBytes())) == CURLE_OK;
    if (ok && timeout > 0) {
        // For libcurl 0 means no limit, so a tiny positive time-out is raised to 1 ms: 0.0004 s
        // would otherwise truncate to 0. 2.5 s gives 2500.
        const long timeoutMs = std::max(1L, static_cast<long>(timeout * 1000.0));
        ok = curl_->easy_setopt(handle_, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK;
    }
    if (!ok) errorText_ = errorBuffer_[0] ? errorBuffer_ : "the HTTP client refused the address or an option";
    // These steps may fail without setting errorText_; the constructor then supplies a general
    // reason.
    return ok && ConfigureMethodAndBody() && ConfigureHeaders();
}

bool HttpTransfer::ConfigureMethodAndBody() {
    const HttpMethod method = exchange_->method();
    const HttpBodyKind kind = exchange_->bodyKind();
    bool ok = true;
    if (kind == HttpBodyKind::MultipartForm) {
        ok = ConfigureMultipart() && curl_->easy_setopt(handle_, CURLOPT_MIMEPOST, mime_) == CURLE_OK;
    } else if (kind != HttpBodyKind::None || method == HttpMethod::Post || method == HttpMethod::Put) {
        // libcurl does not copy POSTFIELDS, so body_ must stay unchanged until the transfer is
        // over. The explicit size lets a raw body contain NUL bytes.
        body_ = kind == HttpBodyKind::Raw ? exchange_->rawBody() : UrlEncodeForm(exchange_->fields());
        ok = curl_->easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size())) == CURLE_OK &&
             curl_->easy_setopt(handle_, CURLOPT_POSTFIELDS, body_.data()) == CURLE_OK;
    } else if (method == HttpMethod::Get) {
        return curl_->easy_setopt(handle_, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    }
    // Attaching a body switches libcurl to POST, so the other methods put their own word on the
    // request line. A DELETE without a body took none of the branches above and only changes the
    // word of a default GET.
    if (ok && method != HttpMethod::Post) ok = curl_->easy_setopt(handle_, CURLOPT_CUSTOMREQUEST, MethodName(method)) == CURLE_OK;
    if (!ok) errorText_ = "the HTTP client could not attach the request body";
    return ok;
}

// Parts go out in the order they are added, fields before files. mime_data gets an explicit size
// and copies the bytes, so values may hold NULs. On failure the partial form stays in mime_ for
// the destructor.
bool HttpTransfer::ConfigureMultipart() {
    mime_ = curl_->mime_init(handle_);
    if (!mime_) return false;
    for (const auto& [name, value] : exchange_->fields()) {
        curl_mimepart* part = curl_->mime_addpart(mime_);
        if (!part || curl_->mime_name(part, name.c_str()) != CURLE_OK ||
            curl_->mime_data(part, value.data(), value.size()) != CURLE_OK)
            return false;
    }
    for (const HttpFormFile& file : exchange_->files()) {
        curl_mimepart* part = curl_->mime_addpart(mime_);
        if (!part || curl_->mime_name(part, file.fieldName.c_str()) != CURLE_OK ||
            curl_->mime_filename(part, file.fileName.c_str()) != CURLE_OK ||
            curl_->mime_type(part, file.contentType.c_str()) != CURLE_OK ||
            curl_->mime_data(part, file.bytes.data(), file.bytes.size()) != CURLE_OK)
            return false;
    }
    return true;
}

// One bad header fails the whole transfer rather than being dropped silently.
bool HttpTransfer::ConfigureHeaders() {
    std::vector<std::string> lines;
    for (const HttpHeader& header : exchange_->headers()) {
        if (!IsSafeHeader(header)) {
            errorText_ = "refused a request header with a line break or an invalid name";
            return false;
        }
        // "Name;" is libcurl's way to send a header whose value is empty.
        lines.push_back(header.second.empty() ? header.first + ";" : header.first + ": " + header.second);
    }
    // A multipart form gets no default type here, because libcurl writes that header itself with
    // the boundary it chose.
    const HttpBodyKind kind = exchange_->bodyKind();
    if (kind == HttpBodyKind::UrlEncodedForm && !HasHeader(*exchange_, "Content-Type"))
        lines.emplace_back("Content-Type: application/x-www-form-urlencoded");
    if (kind == HttpBodyKind::Raw && !HasHeader(*exchange_, "Content-Type"))
        lines.emplace_back("Content-Type: application/octet-stream");
    // Waiting for "100 Continue" costs a round trip (or a second against
    // servers that never send it) for bodies the game keeps small anyway.
    if (!HasHeader(*exchange_, "Expect")) lines.emplace_back("Expect:");
    for (const std::string& line : lines) {
        // A failed append returns null and leaves the old list intact; keeping its head in
        // headerList_ lets the destructor free it. The text is copied, so lines may go out of
        // scope, but the list itself must outlive the transfer.
        curl_slist* grown = curl_->slist_append(headerList_, line.c_str());
        if (!grown) return false;
        headerList_ = grown;
    }
    return curl_->easy_setopt(handle_, CURLOPT_HTTPHEADER, headerList_) == CURLE_OK;
}

// Returning less than was handed over makes libcurl stop the transfer.
size_t HttpTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    return static_cast<HttpTransfer*>(self)->OnBodyBytes(std::string_view(data, size * count)) ? size * count : 0;
}

size_t HttpTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    return static_cast<HttpTransfer*>(self)->OnHeaderLine(std::string_view(data, size * count)) ? size * count : 0;
}

bool HttpTransfer::OnBodyBytes(std::string_view bytes) {
    const std::size_t most = exchange_->maxBodyBytes();
    // Compares with the room left instead of adding sizes, so nothing can overflow or wrap below
    // zero. With a limit of 100 and 90 bytes held, 10 more pass and 11 are refused.
    if (bytes.size() > most - std::min(most, response_.body.size())) {
        failure_ = "the answer is larger than " + std::to_string(most) + " bytes";
        return false;
    }
    response_.body.append(bytes);
    return true;
}

// libcurl calls this once a connection stands and before the request goes out, again for a
// followed redirect. connected_ is what later tells the two kinds of time-out apart in Finish.
int HttpTransfer::OnRequestReady(void* self, char*, char*, int, int) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    transfer->connected_ = true;
    transfer->exchange_->MarkProcessing();
    return CURL_PREREQFUNC_OK;
}

bool HttpTransfer::OnHeaderLine(std::string_view line) {
    line = TrimLineEnd(line);
    if (line.starts_with("HTTP/")) {
        // A new status line: an interim answer or a redirect came before, and
        // only the final answer's headers and body count.
        response_.headers.clear();
        response_.body.clear();
        response_.reasonPhrase.clear();
        // Without this reset, a redirect's length of 10 would conflict with a final answer's
        // length of 20.
        contentLength_.reset();
        chunked_ = false;
        // In "HTTP/1.1 404 Not Found" the blanks are at 8 and 12, and the rest is the phrase.
        // Without a second blank it stays empty and Finish fills in the standard one.
        const size_t codeStart = line.find(' ');
        const size_t reasonStart = codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
        if (reasonStart != std::string_view::npos)
            response_.reasonPhrase = std::string(TrimSpaces(line.substr(reasonStart + 1)));
        return true;
    }
    const size_t colon = line.find(':');
    // The blank line that ends the headers lands here too; it is skipped, not treated as a
    // failure.
    if (colon == std::string_view::npos || colon == 0) return true;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = TrimSpaces(line.substr(colon + 1));
    if (HttpHeaderNameEquals(name, "Transfer-Encoding")) chunked_ = true;
    // False travels back through OnHeader as 0, which makes libcurl stop before any body is
    // stored.
    if (HttpHeaderNameEquals(name, "Content-Length") && !OnContentLength(value)) return false;
    response_.headers.emplace_back(std::string(name), std::string(value));
    return true;
}

// Two lengths, or one that is not a plain number, leave the end of the body
// open to interpretation: the answer cannot be trusted at all.
bool HttpTransfer::OnContentLength(std::string_view value) {
    std::uint64_t length = 0;
    // The whole value must be digits that fit 64 bits: "12abc" stops early, "-5" does not parse,
    // and "10, 10" stops at the comma.
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        failure_ = "the answer has an unreadable Content-Length";
        return false;
    }
    // The same length sent twice passes; only a differing one is refused.
    if (contentLength_ && *contentLength_ != length) {
        failure_ = "the answer has conflicting Content-Length headers";
        return false;
    }
    if (length > exchange_->maxBodyBytes()) {
        failure_ = "the answer announces " + std::to_string(length) + " bytes, more than the " +
                   std::to_string(exchange_->maxBodyBytes()) + " allowed";
        return false;
    }
    contentLength_ = length;
    return true;
}

// An empty result means the length gives no cause for complaint. Finish must have set statusCode
// first, since the 204 and 304 exemption reads it. With a length of 500 and 320 bytes held, the
// text says the answer ended after 320 of its 500 bytes.
std::string HttpTransfer::ShortBodyFailure() const {
    // Chunked framing overrides the length; 204 and 304 never carry a body.
    const long status = response_.statusCode;
    if (!contentLength_ || chunked_ || status == 204 || status == 304) return "";
    if (response_.body.size() == *contentLength_) return "";
    return "the answer ended after " + std::to_string(response_.body.size()) + " of its " +
           std::to_string(*contentLength_) + " bytes";
}

// Runs once libcurl has reported the end, while the handle still exists. Success takes both a good
// result code and an empty failure_; everything else ends in a failure state with a reason.
void HttpTransfer::Finish(CURLcode result) {
    // libcurl reports most short bodies itself, but not one whose length it
    // could not use; both get the same reason.
    if (result == CURLE_OK || result == CURLE_PARTIAL_FILE) {
        curl_->easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &response_.statusCode);
        // A reason noted by a callback is kept, as it is more exact than the short body it caused.
        if (failure_.empty()) failure_ = ShortBodyFailure();
    }
    if (result == CURLE_OK && failure_.empty()) {
        outcome_ = HttpExchangeState::Finished;
        if (response_.reasonPhrase.empty()) response_.reasonPhrase = std::string(StandardReasonPhrase(response_.statusCode));
        return;
    }
    if (result == CURLE_OPERATION_TIMEDOUT) {
        // The time-out covers the whole exchange, so libcurl gives one code for both cases.
        outcome_ = connected_ ? HttpExchangeState::TimedOut : HttpExchangeState::ConnectionTimedOut;
    } else {
        outcome_ = HttpExchangeState::Error;
    }
    // When a callback stops the transfer, libcurl only knows that its data was not taken, so the
    // noted reason comes first. After that comes libcurl's own detailed message, then its general
    // text for the code.
    if (!failure_.empty()) {
        errorText_ = failure_;
    } else if (result == CURLE_FILESIZE_EXCEEDED) {
        errorText_ = "the answer announces more than " + std::to_string(exchange_->maxBodyBytes()) + " bytes";
    } else {
        errorText_ = errorBuffer_[0] ? errorBuffer_ : curl_->easy_strerror(result);
    }
    // Drops headers and body that had already arrived, so a completion never sees half an answer.
    response_ = HttpResponse{};
}

// HttpClient calls this after Detach, so no callback can add to the response once it is emptied.
void HttpTransfer::MarkAborted() {
    outcome_ = HttpExchangeState::Aborted;
    errorText_ = "the exchange was aborted";
    response_ = HttpResponse{};
}

// Moves the response and the text out, so it is meant for a single call, after the outcome is
// settled.
void HttpTransfer::Deliver() { exchange_->Complete(outcome_, std::move(response_), std::move(errorText_)); }

}  // namespace engine
