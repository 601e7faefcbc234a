// How many pay-center requests the client can sign and render per second,
// for each way a request travels, and how long a call through each client
// takes to come back from the local sandbox (frames stepped as fast as they
// go, so the figure is the client's own latency plus one HTTP exchange).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"
#include "net/gameserver/ApiManager.hpp"
#include "net/gameserver/ChargeApi.hpp"
#include "net/wire/FormData.hpp"
#include "net/paycenter/PayCenterApi.hpp"
#include "net/paycenter/PayCenterManager.hpp"
#include "sandbox/SandboxServer.hpp"
#include "framework/FunctionDefine.hpp"

namespace {

// Three benchmarks render the same launch request as a query string, a form or JSON bytes without
// sending it; two more send real requests and step frames until a callback raises a flag. The
// settings made here go to both the sandbox and the client's settings component, so the two sides
// hold the same keys. The benchmarks share one World, which starts the sandbox and adds both
// client managers on first use.
PaymentSettings BenchSettings() {
    PaymentSettings s;
    s.payCenterAppKey = "bench-app";
    s.payCenterAppSecret = "bench-secret-0123456789abcdef012";
    s.authKey = "bench-auth-key";
    s.messageEncryptKey = "0123456789abcdef";
    return s;
}

// One application with the settings component and both clients, talking to
// a sandbox on 127.0.0.1.
struct World {
    // Members are built in declaration order, app first and then the sandbox, before this body
    // runs; at exit the sandbox goes first.
    World() : sandbox(BenchSettings()) {
        engine::Log::SetQuiet(true);
        engine::Prefs::OpenInMemory();
        engine::Prefs::SetInt("USERID", 23456);
        sandbox.Start();
        auto& settings = engine::GameObject::Create("settings").AddComponent<FunctionDefine>();
        // Assigning through the base type copies just the PaymentSettings part and leaves the
        // fields that FunctionDefine adds itself untouched.
        static_cast<PaymentSettings&>(settings) = BenchSettings();
        settings.payCenterUrl = sandbox.url();
        engine::GameObject::Create("ApiManager").AddComponent<NetWork::ApiManager>();
        engine::GameObject::Create("PayCenterManager").AddComponent<NetWorkPayC::PayCenterManager>();
        app.Step(1.0f / 60.0f);
    }
    engine::Application app;
    sandbox::SandboxServer sandbox;
};

World& TheWorld() {
    static World world;
    return world;
}

// Hands out a new request each time, so no pass adds parameters to an earlier one's. The return
// URL contains &, which separates fields in a query string or form and so needs escaping inside a
// value.
std::shared_ptr<NetWorkPayC::LaunchPaypalRequest> PaypalLaunch() {
    auto request = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(nullptr);
    request->AddParam("app_order_id", "2024-3-5-1700000000123-123456-23456");
    request->AddParam("amount", 4.99);
    request->AddParam("currency", "USD");
    request->AddParam("return_url", "https://pay.example/done?x=1&y=2");
    return request;
}

void BM_PayCenterSignAndRenderGet(benchmark::State& state) {
    TheWorld();
    for (auto _ : state) {
        std::string query = PaypalLaunch()->GenGetParams();
        benchmark::DoNotOptimize(query.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PayCenterSignAndRenderForm(benchmark::State& state) {
    TheWorld();
    for (auto _ : state) {
        FormData form;
        PaypalLaunch()->SetFormFields(form);
        FormData::Encoded encoded = form.Encode();
        benchmark::DoNotOptimize(encoded.body.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PayCenterSignAndRenderJson(benchmark::State& state) {
    TheWorld();
    for (auto _ : state) {
        Bytes body = PaypalLaunch()->GenPostByteData();
        benchmark::DoNotOptimize(body.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// Steps frames until the flag is raised.
void StepUntil(World& world, const bool& done) {
    while (!done) world.app.Step(1.0f / 60.0f);
}

void BM_PayCenterOrderQueryRoundTrip(benchmark::State& state) {
    World& world = TheWorld();
    std::string orderNo;
    bool launched = false;
    auto launch = PaypalLaunch();
    // Set before Post so that the answer finds it. It captures locals by reference, which holds
    // because StepUntil below does not return before this has run; the order number is then ready
    // for the timed loop.
    launch->OnResult = [&](const std::string& json) {
        orderNo = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(json).data.order_no;
        launched = true;
    };
    launch->Post();
    StepUntil(world, launched);
    for (auto _ : state) {
        bool answered = false;
        // Any answer passed to the callback raises the flag, whatever it says, so a pass measures
        // the round trip and not whether the query succeeded.
        std::make_shared<NetWorkPayC::QueryOrderRequest>(orderNo, [&](const std::string&) { answered = true; })->Get();
        StepUntil(world, answered);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GameServerChargeRoundTrip(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        bool answered = false;
        auto request = std::make_shared<NetWork::ChargeCreateRequest>(
            [&](const std::shared_ptr<NetWork::Response>&) { answered = true; }, "", "paypal", 12);
        request->needLog = 0;
        request->Post();
        StepUntil(world, answered);
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_PayCenterSignAndRenderGet);
BENCHMARK(BM_PayCenterSignAndRenderForm);
BENCHMARK(BM_PayCenterSignAndRenderJson);
// Part of a round trip can be spent waiting, which CPU time would miss, so wall-clock time sets
// the iteration count and the rate.
BENCHMARK(BM_PayCenterOrderQueryRoundTrip)->UseRealTime();
BENCHMARK(BM_GameServerChargeRoundTrip)->UseRealTime();
