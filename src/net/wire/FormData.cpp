/*
 * Builds the body of an HTTP form post together with its matching content type. Fields and binary
 * parts are collected first; Encode then asks IsMultipart() whether to write URL-encoded pairs or
 * multipart sections. Encoding leaves the collected data as it is, so it can be repeated.
 */
#include "net/wire/FormData.hpp"

#include "net/wire/Digest.hpp"
#include "net/wire/SecureRandom.hpp"

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Works byte by byte, so a UTF-8 "é" becomes "%C3%A9". A plus sign in the text is always written
// "%2B", which keeps it apart from a space written as "+".
std::string Escape(std::string_view text, bool spaceAsPlus) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The bytes must be unsigned: a negative char would give a negative index into kHex.
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ' && spaceAsPlus) {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

// Quotes and line breaks cannot stand inside a quoted header parameter.
std::string HeaderSafe(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '"') {
            out += "%22";
        } else if (c == '\r' || c == '\n') {
            // One space for each character, so a CR LF pair leaves two.
            out += ' ';
        } else {
            out.push_back(c);
        }
    }
    return out;
}

void Append(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

}  // namespace

void FormData::AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

void FormData::AddBinaryData(std::string fieldName, Bytes data, std::string fileName, std::string contentType) {
    parts_.push_back({std::move(fieldName), std::move(fileName), std::move(contentType), std::move(data)});
}

std::string FormData::UrlEncode(std::string_view text) { return Escape(text, true); }

std::string FormData::PercentEncode(std::string_view text) { return Escape(text, false); }

FormData::Encoded FormData::Encode() const {
    if (!IsMultipart()) return EncodeUrlEncoded();
    // The boundary must not occur inside a part; 12 random bytes, written as 24 hex digits, make a
    // clash very unlikely.
    return EncodeMultipart("----nightkeep" + Digest::Hex(SecureRandom::Generate(12), false));
}

// With a given boundary the same content encodes to the same bytes. URL-encoded output ignores it.
FormData::Encoded FormData::Encode(std::string_view boundary) const {
    return IsMultipart() ? EncodeMultipart(boundary) : EncodeUrlEncoded();
}

// Writes the fields in the order they were added: a = "1" and b = "x y" give "a=1&b=x+y".
FormData::Encoded FormData::EncodeUrlEncoded() const {
    Encoded e{"application/x-www-form-urlencoded", {}};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (i > 0) e.body.push_back('&');
        Append(e.body, UrlEncode(fields_[i].first));
        e.body.push_back('=');
        Append(e.body, UrlEncode(fields_[i].second));
    }
    return e;
}

// Fields come before binary parts, whatever the order of the Add calls. Each section is the
// boundary line, its headers, an empty line, the content and a line break.
FormData::Encoded FormData::EncodeMultipart(std::string_view boundary) const {
    Encoded e{"multipart/form-data; boundary=" + std::string(boundary), {}};
    std::string dashBoundary = "--" + std::string(boundary);
    for (const auto& [name, value] : fields_) {
        Append(e.body, dashBoundary + "\r\nContent-Disposition: form-data; name=\"" + HeaderSafe(name) + "\"\r\n\r\n");
        // Values and part data go in unescaped, since multipart content ends at the next boundary
        // and not at a special character.
        Append(e.body, value);
        Append(e.body, "\r\n");
    }
    for (const BinaryPart& part : parts_) {
        Append(e.body, dashBoundary + "\r\nContent-Disposition: form-data; name=\"" + HeaderSafe(part.fieldName) +
                           "\"; filename=\"" + HeaderSafe(part.fileName) + "\"\r\nContent-Type: " +
                           HeaderSafe(part.contentType) + "\r\n\r\n");
        e.body.insert(e.body.end(), part.data.begin(), part.data.end());
        Append(e.body, "\r\n");
    }
    // The two extra dashes mark the end of the whole body, so this line must come last.
    Append(e.body, dashBoundary + "--\r\n");
    return e;
}
