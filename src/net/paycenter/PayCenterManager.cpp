/*
 * Takes a pay-center request through its whole life: claiming its API path, waiting, signing and
 * sending, then delivering the answer or trying again. Post and Get pass through the static set
 * uniqueAPIs, which both drops duplicates and is released on every finished exchange. The Request
 * coroutine holds back until Start has built the URL and judged the base. Completion comes back
 * through OnRequestFinished, where DoResponse decides between the caller's callback and
 * RepeatRequest, which claims the path again and re-enters Request.
 */
#include "net/paycenter/PayCenterManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "framework/DebugLog.hpp"
#include "net/gameserver/HttpErrorText.hpp"
#include "framework/JsonHelper.hpp"
#include "net/gameserver/ServerAddressPolicy.hpp"
#include "framework/FunctionDefine.hpp"
#include "framework/RequestWait.hpp"

namespace NetWorkPayC {

namespace {

// Show and Hide both derive their target from these fields, so they should stay unchanged while
// the request is in flight.
WaitTarget WaitTargetOf(const PayCenterRequest& request) {
    return {request.waitName.str(), request.waitParent, request.waitParentEx, request.waitDesc};
}

}  // namespace

// The set is static and outlives the component, so paths claimed under an earlier instance would
// otherwise block their calls here.
void PayCenterManager::_Awake() { uniqueAPIs.clear(); }

void PayCenterManager::Start() {
    const std::string& base = FunctionDefine::Settings().payCenterUrl;
    APIURL = base + "/api/" + std::string(APIVersion);
    baseAccepted_ = ServerAddressPolicy::IsAllowed(base);
    if (!baseAccepted_ && !base.empty()) DebugLog::LogError(ServerAddressPolicy::RefusalText("PayCenterManager", base));
    // Set last: it releases the waiting coroutines, which then read APIURL and baseAccepted_.
    started_ = true;
}

void PayCenterManager::Post(const std::shared_ptr<PayCenterRequest>& request) {
    if (request && Instance()) Instance()->_Post(request);
}

void PayCenterManager::Get(const std::shared_ptr<PayCenterRequest>& request) {
    if (request && Instance()) Instance()->_Get(request);
}

void PayCenterManager::_Post(const std::shared_ptr<PayCenterRequest>& request) {
    if (!IsUniqued(*request)) StartCoroutine(Request(request));
}

void PayCenterManager::_Get(const std::shared_ptr<PayCenterRequest>& request) {
    if (IsUniqued(*request)) return;
    request->isGet = true;
    StartCoroutine(Request(request));
}

// Returns true when the path is already claimed, and claims it otherwise, so asking is not free of
// side effects. Only the path counts: two order queries with different parameters on one path
// collide, and the second is dropped without a callback.
bool PayCenterManager::IsUniqued(const PayCenterRequest& request) { return !uniqueAPIs.insert(request.api).second; }

void PayCenterManager::ShowWaittingUI(const PayCenterRequest& request) { RequestWait::Show(WaitTargetOf(request)); }

void PayCenterManager::HideWaittingUI(const PayCenterRequest& request) { RequestWait::Hide(WaitTargetOf(request)); }

std::shared_ptr<engine::HttpExchange> PayCenterManager::BuildExchange(PayCenterRequest& request) {
    // The completion shares ownership of the request, keeping it alive until the exchange ends,
    // and does nothing if the client is gone by then.
    auto completion = [self = engine::Ref<PayCenterManager>(this), owner = request.shared_from_this()](
                          engine::HttpExchange& done) {
        if (PayCenterManager* client = self.get()) client->OnRequestFinished(owner, done);
    };
    const std::string url = APIURL + "/" + request.api;
    // Rendering stamps the time and signs, so each retry carries a fresh time stamp and signature
    // but the nonce from construction.
    if (request.isGet) return engine::HttpExchange::Create(engine::HttpMethod::Get, url + "?" + request.GenGetParams(), completion);
    auto exchange = engine::HttpExchange::Create(engine::HttpMethod::Post, url, completion);
    if (request.useRawData) {
        exchange->SetHeader("Content-Type", "application/json");
        exchange->SetRawBody(ToText(request.GenPostByteData()));
    } else {
        FormData form;
        request.SetFormFields(form);
        FormData::Encoded encoded = form.Encode();
        exchange->SetHeader("Content-Type", encoded.contentType);
        exchange->SetRawBody(ToText(encoded.body));
    }
    return exchange;
}

// Requests posted before the client first ran wait for the server base.
engine::Routine PayCenterManager::Request(std::shared_ptr<PayCenterRequest> request) {
    if (request->delayRe > 0) co_await engine::Seconds{request->delayRe};
    if (!started_) co_await engine::WaitUntil{[this] { return started_; }};
    if (!baseAccepted_) {
        // Without this release, later calls to the path would be taken for duplicates. OnResult is
        // not called on this way out.
        uniqueAPIs.erase(request->api);
        if (!FunctionDefine::Settings().payCenterUrl.empty())
            DebugLog::LogError("PayCenterManager: api=" + request->api + " not sent: the server address is refused");
        co_return;
    }
    // Counts attempts, not extra tries: a repeat of 3 allows three sends, the last leaving 0,
    // which OnRequestFinished no longer retries.
    --request->repeat;
    auto exchange = BuildExchange(*request);
    exchange->SetTimeout(request->timeout);
    exchange->Send();
    ShowWaittingUI(*request);
}

engine::Routine PayCenterManager::RepeatRequest(std::shared_ptr<PayCenterRequest> request) {
    ShowWaittingUI(*request);
    // DoResponse has released the path, so it is claimed again to keep new calls out during the
    // pause.
    uniqueAPIs.insert(request->api);
    if (request->repeatSpace > 0) co_await engine::Seconds{request->repeatSpace};
    // Request applies delayRe again: with repeatSpace 2 and delayRe 0.5 the resend comes 2.5
    // seconds later.
    co_await Request(std::move(request));
}

void PayCenterManager::OnRequestFinished(const std::shared_ptr<PayCenterRequest>& request,
                                         const engine::HttpExchange& exchange) {
    HideWaittingUI(*request);
    if (!DoResponse(*request, exchange) && request->repeat >= 1) StartCoroutine(RepeatRequest(request));
}

std::string PayCenterManager::FailureLine(const PayCenterRequest& request, const std::string& text) {
    return "【PayCenter " + std::string(HttpErrorText::ClientName) + " fail " + request.api + "】:" + text;
}

// Shaped like a pay-center answer, so PayCenterResponse can map it; status 0 makes IsFailed true.
std::string PayCenterManager::FailureJson(const engine::HttpResponse& answer) {
    nlohmann::ordered_json failure = {
        {"info", ""},
        {"status", 0},
        {"error", {{"error_code", 0}, {"error_msg", HttpErrorText::ToHTTPResponseErrorString(answer)}}}};
    return JsonHelper::Dump(failure);
}

bool PayCenterManager::DoResponse(PayCenterRequest& request, const engine::HttpExchange& exchange) {
    // Released before OnResult runs, so the callback may post to the same path again.
    uniqueAPIs.erase(request.api);
    if (exchange.state() != engine::HttpExchangeState::Finished) {
        DebugLog::LogWarning(FailureLine(request, HttpErrorText::ToRequestErrorString(exchange)));
        return false;
    }
    const engine::HttpResponse& answer = exchange.response();
    if (answer.IsSuccess()) {
        DebugLog::Log(std::string(DebugLog::Deposit) + "【PayCenter Response " + request.api + "】 " +
                      std::string(DebugLog::End) + DebugLog::Body(answer.Text()));
        if (request.OnResult) request.OnResult(answer.Text());
        return true;
    }
    if (request.OnResult) request.OnResult(FailureJson(answer));
    DebugLog::LogWarning(FailureLine(request, HttpErrorText::ToHTTPResponseErrorString(answer)));
    // An HTTP failure status still counts as answered: the caller has its result, and a retry
    // would call it twice.
    return true;
}

}  // namespace NetWorkPayC
