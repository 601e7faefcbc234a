#include "net/gameserver/ApiManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/os/OS.hpp"
#include "net/gameserver/ApiCatalogue.hpp"
#include "framework/DebugLog.hpp"
#include "net/gameserver/HttpErrorText.hpp"
#include "framework/HttpRespCode.hpp"
#include "net/gameserver/RequestRenderer.hpp"
#include "net/gameserver/ResponseParser.hpp"
#include "net/gameserver/ServerAddressPolicy.hpp"
#include "framework/FunctionDefine.hpp"
#include "framework/RequestWait.hpp"

namespace NetWork {

namespace {

const std::string kDashes(64, '-');

std::string JsonBlock(const std::string& text) {
    return "\njson text start " + kDashes + "\n" + DebugLog::Body(text) + "\njson text end " + kDashes;
}

// The name and description are passed as string views, which own nothing, so a handler must copy
// them if it needs them after the call.
WaitTarget WaitTargetOf(const HttpRequest& request) {
    return {request.waitName, request.waitParent, request.waitParentEx, request.waitDesc};
}

std::string CodeLine(std::string_view format, int code, const std::string& api, const std::string& text) {
    return std::string(format) + "code=" + std::to_string(code) + " api=" + api + " json=" + DebugLog::Body(text);
}

}  // namespace

// The request's hand-over lives with the client it hands over to.
void HttpRequest::Post() { ApiManager::Post(shared_from_this()); }
void HttpRequest::Get() { ApiManager::Get(shared_from_this()); }

void ApiManager::_Awake() {
    // The set is static and outlives an instance, so paths claimed under an earlier client would
    // otherwise block new requests for good.
    uniqueAPIs.clear();
    headers = {{"EngineVer", std::string(EngineVersion)},
               {"AppVer", engine::OS::AppVersion()},
               {"AppPlatform", engine::OS::PlatformName()}};
    ApiCatalogue::RegisterParsers();
}

void ApiManager::Start() {
    const std::string& base = FunctionDefine::Settings().payCenterUrl;
    GSAPIURL = base + "/api";
    baseAccepted_ = ServerAddressPolicy::IsAllowed(base);
    // An empty base counts as not configured and is not logged as a refusal.
    if (!baseAccepted_ && !base.empty()) DebugLog::LogError(ServerAddressPolicy::RefusalText("ApiManager", base));
    // Set last, because it releases the coroutines waiting in Request, which then read GSAPIURL
    // and baseAccepted_.
    started_ = true;
}

void ApiManager::Post(const std::shared_ptr<HttpRequest>& request) {
    // A null request, one with doWithNoToken unset, or a call without a client instance is
    // dropped, and the callback does not run.
    if (request && request->doWithNoToken && Instance()) Instance()->_Post(request);
}

void ApiManager::Get(const std::shared_ptr<HttpRequest>& request) {
    if (request && request->doWithNoToken && Instance()) Instance()->_Get(request);
}

void ApiManager::_Post(const std::shared_ptr<HttpRequest>& request) {
    // The check also claims the path. A second request for a path in flight is dropped without a
    // callback.
    if (!IsUniqued(*request)) StartCoroutine(Request(request));
}

void ApiManager::_Get(const std::shared_ptr<HttpRequest>& request) {
    if (IsUniqued(*request)) return;
    // Set before the coroutine starts, so that the request is already marked as a GET when it is
    // rendered.
    request->isGet = true;
    StartCoroutine(Request(request));
}

// insert reports whether the path was new. The first "kyc/info" is inserted and gives false;
// another gives true until DoResponse erases the path.
bool ApiManager::IsUniqued(const HttpRequest& request) { return !uniqueAPIs.insert(request.api).second; }

void ApiManager::SetDefHeaders(engine::HttpExchange& exchange) {
    for (const auto& [name, value] : headers) exchange.SetHeader(name, value);
}

void ApiManager::ShowWaittingUI(const HttpRequest& request) { RequestWait::Show(WaitTargetOf(request)); }

void ApiManager::HideWaittingUI(const HttpRequest& request) { RequestWait::Hide(WaitTargetOf(request)); }

// Requests posted before the client first ran wait for the server base.
engine::Routine ApiManager::Request(std::shared_ptr<HttpRequest> request) {
    if (request->delayReq > 0) co_await engine::Seconds{request->delayReq};
    if (!started_) co_await engine::WaitUntil{[this] { return started_; }};
    if (!baseAccepted_) {
        // No exchange will finish for this request, so the claim is released here; otherwise the
        // path would stay blocked.
        uniqueAPIs.erase(request->api);
        if (!FunctionDefine::Settings().payCenterUrl.empty())
            DebugLog::LogError("ApiManager: api=" + request->api + " not sent: the server address is refused");
        co_return;
    }
    // Counts this attempt before it is sent, so afterwards repeat holds the attempts left.
    // Starting at 5, it reads 4 during the first attempt and 0 during the fifth, after which no
    // retry follows.
    --request->repeat;
    WireRequest wire = RequestRenderer::Render(*request, GSAPIURL);
    // The lambda shares ownership of the request, keeping it alive until the exchange ends. The
    // client is held through a Ref and checked, so an answer arriving after the client is gone is
    // ignored.
    auto exchange = wire.ToExchange([self = engine::Ref<ApiManager>(this), request](engine::HttpExchange& done) {
        if (ApiManager* client = self.get()) client->OnRequestFinished(request, done);
    });
    SetDefHeaders(*exchange);
    exchange->Send();
    ShowWaittingUI(*request);
}

engine::Routine ApiManager::RepeatRequest(std::shared_ptr<HttpRequest> request) {
    ShowWaittingUI(*request);
    // DoResponse has released the path, so it is claimed again before the pause; otherwise another
    // request for the same path could start in between. Request applies delayReq on retries too:
    // with repeatSpace 3 and delayReq 2, the retry leaves about five seconds after the failure.
    uniqueAPIs.insert(request->api);
    if (request->repeatSpace > 0) co_await engine::Seconds{request->repeatSpace};
    co_await Request(std::move(request));
}

void ApiManager::OnRequestFinished(const std::shared_ptr<HttpRequest>& request, const engine::HttpExchange& exchange) {
    // The overlay goes first, so that it is already hidden when the callback runs inside
    // DoResponse.
    HideWaittingUI(*request);
    if (!DoResponse(*request, exchange) && request->repeat >= 1 && request->doWithNoToken) {
        StartCoroutine(RepeatRequest(request));
    }
}

int ApiManager::TransportCode(engine::HttpExchangeState state) {
    using engine::HttpExchangeState;
    switch (state) {
        case HttpExchangeState::Initial: return HttpRespCode::Initial;
        case HttpExchangeState::Queued: return HttpRespCode::Queued;
        case HttpExchangeState::Processing: return HttpRespCode::Processing;
        case HttpExchangeState::Error: return HttpRespCode::Error;
        case HttpExchangeState::Aborted: return HttpRespCode::Aborted;
        case HttpExchangeState::ConnectionTimedOut: return HttpRespCode::ConnectionTimedOut;
        case HttpExchangeState::TimedOut: return HttpRespCode::TimedOut;
        // DoResponse handles Finished before asking for a code, so this case just falls to the
        // general error below.
        case HttpExchangeState::Finished: break;
    }
    return HttpRespCode::Error;
}

void ApiManager::CallBack(HttpRequest& request, const std::shared_ptr<Response>& record) {
    // A request may be posted without a callback.
    if (request.OnResult) request.OnResult(record);
}

bool ApiManager::DoResponse(HttpRequest& request, const engine::HttpExchange& exchange) {
    // Released before any callback runs, so that a callback can post the same path again.
    uniqueAPIs.erase(request.api);
    // For these paths the outcome is dropped, even a transport failure; returning true also
    // prevents a retry.
    if (noHandleResponseAPIs.contains(request.api)) return true;
    if (exchange.state() != engine::HttpExchangeState::Finished) return OnTransportFailure(request, exchange);
    std::string text;
    std::shared_ptr<Response> record = ReadAnswer(request, exchange.response(), text);
    return ActOnCode(request, record, text);
}

bool ApiManager::OnTransportFailure(HttpRequest& request, const engine::HttpExchange& exchange) {
    std::string text = HttpErrorText::ToRequestErrorString(exchange);
    std::string line(" ");
    line.append(HttpErrorText::ClientName).append(".HTTPRequest fail: api=【").append(request.api);
    DebugLog::LogWarning(line + "】, error=" + text);
    // Request has already lowered repeat, so a value above zero means another attempt follows and
    // the callback is held back until the last one. Without CallOnceWhenError, the callback runs
    // for each failed attempt.
    if (request.CallOnceWhenError && request.repeat > 0) return false;
    CallBack(request, std::make_shared<Response>(TransportCode(exchange.state()), text));
    return false;
}

// Reduces each outcome to a non-null record whose code ActOnCode can switch on. Failures found
// here get client-side codes. The text parameter is filled only after a successful HTTP status, so
// it stays empty for an HTTP error.
std::shared_ptr<Response> ApiManager::ReadAnswer(HttpRequest& request, const engine::HttpResponse& answer,
                                                 std::string& text) {
    const std::string& api = request.api;
    if (!answer.IsSuccess()) {
        return std::make_shared<Response>(HttpRespCode::HttpClientError,
                                          "[" + api + "]: error=" + HttpErrorText::ToHTTPResponseErrorString(answer));
    }
    text = request.AnswerText(answer.Text());
    if (request.needLog >= 1) {
        DebugLog::Log(std::string(DebugLog::HttpResponse) + "【Response " + api + "】" + std::string(DebugLog::End) + " " +
                      JsonBlock(text));
    }
    if (text.empty()) return std::make_shared<Response>(HttpRespCode::UnZipFail, "[" + api + "]: error=解压 http text 失败");
    std::shared_ptr<Response> record = ResponseParser::ToObjectEx(api, text);
    return record ? record : std::make_shared<Response>(HttpRespCode::SerializeFailEx, "[" + api + "]");
}

bool ApiManager::ActOnCode(HttpRequest& request, const std::shared_ptr<Response>& record, const std::string& text) {
    const std::string& api = request.api;
    const bool heldBack = request.CallOnceWhenError && request.repeat > 0;
    switch (record->code) {
        case HttpRespCode::Succ:
            break;
        case HttpRespCode::ServerError:
            DebugLog::LogWarning(CodeLine("服务器错误：", record->code, api, text));
            break;
        case HttpRespCode::SignError:
            DebugLog::LogError(CodeLine("签名错误：", record->code, api, text));
            break;
        case HttpRespCode::ReLogin:
        case HttpRespCode::Black:
        case HttpRespCode::Frozen:
        case HttpRespCode::CommonErrorCode:
            break;
        case HttpRespCode::WithdrawCannotBeCancelled:
        case HttpRespCode::ServerStopped:
        case HttpRespCode::LimitLogin:
        case HttpRespCode::NoAccount:
            return true;
        case HttpRespCode::WillStopServer:
            if (callbackPopupNoticeAPIs.contains(api)) CallBack(request, record);
            return true;
        case HttpRespCode::SerializeFail:
        case HttpRespCode::UnZipFail:
        case HttpRespCode::HttpClientError:
            DebugLog::LogWarning(record->error);
            if (!heldBack) CallBack(request, record);
            return false;
        case HttpRespCode::SerializeFailEx:
            if (!heldBack) CallBack(request, record);
            return false;
        default:
            DebugLog::Log(std::string(DebugLog::HttpError) + " " + std::string(HttpErrorText::ClientName) +
                          ".HTTPRequest Success! but srever api=" + api + " code=" + std::to_string(record->code) +
                          " message=" + DebugLog::Body(record->message) + " error=" + DebugLog::Body(record->error) +
                          std::string(DebugLog::End) +
                          JsonBlock(text));
            break;
    }
    CallBack(request, record);
    return true;
}

void ApiManager::_SendClientLogError(std::string_view info, bool) { DebugLog::LogWarning(info); }

}  // namespace NetWork
