// How many game-server requests the client can sign and render per second,
// for each way a request travels, and how fast answers are read back.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "net/gameserver/ApiCatalogue.hpp"
#include "net/gameserver/ChargeApi.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "net/gameserver/RequestRenderer.hpp"
#include "net/gameserver/ResponseParser.hpp"
#include "framework/FunctionDefine.hpp"

namespace {

// Four benchmarks run one shared loop that builds a charge request, marks how it travels and
// renders it to a URL and body held in memory; two more turn a fixed answer into a record,
// straight or after decompression. No benchmark here posts a request. Each calls TheWorld before
// its timed loop, so the settings and parsers are ready and setting them up is not measured.
constexpr const char* kApiBase = "http://127.0.0.1:18080/api";

// The run-time setting: one application with the settings component.
struct World {
    // The app member is built before this body runs, although it is declared below, so the
    // settings object is created while an application exists.
    World() {
        engine::Log::SetQuiet(true);
        auto& settings = engine::GameObject::Create("settings").AddComponent<FunctionDefine>();
        settings.authKey = "bench-auth-key";
        settings.messageEncryptKey = "0123456789abcdef";
        settings.isOpenMessageEncrypt = true;
        NetWork::ApiCatalogue::RegisterParsers();
    }
    engine::Application app;
};

// Built on the first call and kept until the process ends, so the benchmarks can run in any order
// or filtered and still share one set-up.
World& TheWorld() {
    static World world;
    return world;
}

enum class Travel { Get, Form, Json, Encrypted };

// The request is made afresh in every pass, so its construction counts in the figure. Form sets no
// flag and measures the request as constructed.
void SignAndRender(benchmark::State& state, Travel travel) {
    TheWorld();
    for (auto _ : state) {
        NetWork::ChargeWebviewCommitRequest request(nullptr, "paypal_1700000000123", "https://pay.example/done?x=1",
                                                    "token=abc&payer=42");
        request.needLog = 0;
        if (travel == Travel::Get) request.isGet = true;
        if (travel == Travel::Json) request.useRawData = true;
        if (travel == Travel::Encrypted) request.UseEncrypt();
        NetWork::WireRequest wire = NetWork::RequestRenderer::Render(request, kApiBase);
        benchmark::DoNotOptimize(wire.url.data());
        benchmark::DoNotOptimize(wire.body.data());
    }
    // One pass is one request, so 1000 passes in half a second read as 2000 items per second.
    state.SetItemsProcessed(state.iterations());
}

void BM_SignAndRenderGet(benchmark::State& state) { SignAndRender(state, Travel::Get); }
void BM_SignAndRenderForm(benchmark::State& state) { SignAndRender(state, Travel::Form); }
void BM_SignAndRenderJson(benchmark::State& state) { SignAndRender(state, Travel::Json); }
void BM_SignAndRenderEncrypted(benchmark::State& state) { SignAndRender(state, Travel::Encrypted); }

const std::string kCreateAnswer =
    R"({"code":0,"time":1700000000,"message":"","data":{"step":"webview","charge_id":3,"order_id":"paypal_1700000000123",)"
    R"("url":"https://pay.example/checkout?token=abc","risk_charge_end_time":null,"monitor":{"sub_string":["done","cancel"]}}})";

void BM_ParseAnswer(benchmark::State& state) {
    TheWorld();
    for (auto _ : state) {
        auto record = NetWork::ResponseParser::ToObjectEx("charge/create/", kCreateAnswer);
        benchmark::DoNotOptimize(record.get());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ParseCompressedAnswer(benchmark::State& state) {
    TheWorld();
    // Compressed once outside the loop, so a pass times only expansion and parsing; the difference
    // from BM_ParseAnswer is the cost of expansion.
    const std::string zipped = HelperFuncs::ZipCompress(kCreateAnswer);
    for (auto _ : state) {
        auto record = NetWork::ResponseParser::ToObjectEx("charge/create/", HelperFuncs::ZipDecompress(zipped));
        benchmark::DoNotOptimize(record.get());
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_SignAndRenderGet);
BENCHMARK(BM_SignAndRenderForm);
BENCHMARK(BM_SignAndRenderJson);
BENCHMARK(BM_SignAndRenderEncrypted);
BENCHMARK(BM_ParseAnswer);
BENCHMARK(BM_ParseCompressedAnswer);
