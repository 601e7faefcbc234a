// The sandbox's orders outlive it in its data folder, and an order file it
// cannot read is moved aside with one line instead of stopping it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "SandboxTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "sandbox/OrderFile.hpp"

namespace {

using sandbox_test::Map;

namespace fs = std::filesystem;
using NetWorkPayC::LaunchPaypalResponse;
using NetWorkPayC::QueryOrderResponse;

// The base fixture's own `server` keeps running beside `kept` and lends it its settings. Once
// Restart has replaced `client`, the base's helpers talk to `kept`, since they send through that
// client and give it bare paths.
class KeptOrders : public sandbox_test::SandboxFixture {
protected:
    KeptOrders() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Names of parameterized tests contain slashes, which would turn the folder name into
        // nested folders: "Damage/DamagedOrderFile" becomes "Damage-DamagedOrderFile". The process
        // id in front keeps test programs that run side by side apart.
        std::replace(name.begin(), name.end(), '/', '-');
        dir = fs::temp_directory_path() / ("nk-kept-orders-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~KeptOrders() override {
        // Members are destroyed after this body, so without the reset the sandbox would still be
        // alive while its folder is deleted.
        kept.reset();
        fs::remove_all(dir);
    }

    // A sandbox keeping its orders in `dir`, as the program does at each start.
    void Restart() {
        // The previous sandbox ends before the next one is built, so two of them never hold the
        // folder together. The folder is then given before Start, so that the old orders are there
        // when the first call arrives.
        kept.reset();
        kept = std::make_unique<sandbox::SandboxServer>(server.settings());
        ASSERT_TRUE(kept->KeepOrdersIn(dir));
        ASSERT_TRUE(kept->Start());
        client = std::make_unique<httplib::Client>(kept->url());
        client->set_url_encode(false);
        client->set_read_timeout(10);
    }
    LaunchPaypalResponse Launch(const std::string& appOrderId) {
        return Map<LaunchPaypalResponse>(Send(*Paypal(appOrderId)));
    }
    fs::path File() const { return dir / sandbox::OrderFile::kFileName; }
    int SetAside() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            count += entry.path().filename().string().starts_with("orders.json.corrupt-") ? 1 : 0;
        }
        return count;
    }

    fs::path dir;
    std::unique_ptr<sandbox::SandboxServer> kept;
};

// One order is paid and one left open, so that two different states have to cross the restart.
TEST_F(KeptOrders, AnOrderPaidBeforeARestartIsReportedPaidAfterIt) {
    Restart();
    LaunchPaypalResponse paid = Launch("order-1");
    Press(paid.data.url, "pay");
    LaunchPaypalResponse open = Launch("order-2");
    Restart();

    QueryOrderResponse query = Map<QueryOrderResponse>(QueryOrder(paid.data.order_no));
    ASSERT_FALSE(query.IsFailed()) << query.ErrorString();
    EXPECT_EQ(query.data.status, static_cast<int>(sandbox::OrderState::PaySuccess));
    EXPECT_EQ(query.data.app_order_id, "order-1");
    EXPECT_EQ(query.data.amount, "4.99");
    EXPECT_FALSE(query.data.pay_at.empty());
    EXPECT_EQ(Map<QueryOrderResponse>(QueryOrder(open.data.order_no)).data.status,
              static_cast<int>(sandbox::OrderState::Paying));
    EXPECT_EQ(Launch("order-1").data.order_no, paid.data.order_no) << "the same order of the game is the same order";
    // A third order must get a number of its own. If the numbering began again after the restart,
    // it could hand out one of the two kept numbers.
    LaunchPaypalResponse later = Launch("order-3");
    EXPECT_NE(later.data.order_no, paid.data.order_no);
    EXPECT_NE(later.data.order_no, open.data.order_no);
    EXPECT_EQ(SetAside(), 0);
}

// `damage` gets the path of the order file before a sandbox has used the folder, so nothing is
// there yet and it may create a file, a folder or a pipe.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> damage;
};

// The temporary stream closes at the end of the statement, so the bytes are written before the
// sandbox looks for them.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

class DamagedOrderFile : public KeptOrders, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedOrderFile, IsMovedAsideWithOneLineAndTheSandboxStartsAfresh) {
    GetParam().damage(File());
    {
        // The capture covers just the start that meets the damaged file, so the counts leave out
        // the later restart.
        engine::LogCapture log;
        Restart();
        EXPECT_EQ(log.Count("sandbox: the order file"), 1);
        EXPECT_EQ(log.Count("moved to"), 1);
    }
    EXPECT_EQ(SetAside(), 1);
    LaunchPaypalResponse fresh = Launch("order-1");
    ASSERT_FALSE(fresh.IsFailed()) << fresh.ErrorString();
    // This start reads the file written after the move. The count below stays at 1 because that
    // file is readable and is not moved aside too.
    Restart();
    EXPECT_EQ(Map<QueryOrderResponse>(QueryOrder(fresh.data.order_no)).data.order_no, fresh.data.order_no)
        << "the new file keeps the new orders";
    EXPECT_EQ(SetAside(), 1);
}

// The binary case passes its length, 4, because a string built from the bare literal would end at
// the zero byte after two bytes. In the last case, opening a FIFO for reading normally blocks
// until a writer comes, so a sandbox that simply opened the path would hang.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedOrderFile,
    ::testing::Values(DamageCase{"CutShort", [](const fs::path& f) { Write(f, R"({"next_serial":100002,"orders":[{"id")"); }},
                      DamageCase{"NotAnObject", [](const fs::path& f) { Write(f, "[1, 2, 3]"); }},
                      DamageCase{"Binary", [](const fs::path& f) { Write(f, std::string("\xff\xfe\0\x01", 4)); }},
                      DamageCase{"OrderOfWrongTypes",
                                 [](const fs::path& f) { Write(f, R"({"next_serial":100002,"orders":[{"id":7}]})"); }},
                      DamageCase{"UnknownState",
                                 [](const fs::path& f) {
                                     Write(f, R"({"next_serial":100002,"orders":[{"id":"PC100001","origin":"pay_center",)"
                                              R"("app_order_id":"a","channel":"paypal","step":"webview","charge_id":0,)"
                                              R"("amount":"4.99","currency":"USD","user_id":23456,"state":42,)"
                                              R"("created_at":"","pay_at":"","end_url":"","pay_status":null,"helper_runs":0}]})");
                                 }},
                      DamageCase{"Folder", [](const fs::path& f) { fs::create_directory(f); }},
                      DamageCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
