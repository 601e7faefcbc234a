/*
 * Keeps the order book in a JSON file that one sandbox at a time may use. Lock comes first and
 * holds until the object is destroyed; Load then reads the file once, and Save replaces it as a
 * whole at each change. A file that cannot be read as orders is renamed rather than overwritten,
 * and Load's usable flag tells the caller whether the path is free for saving.
 */
#include "sandbox/OrderFile.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.hpp"
#include "framework/GuardedFile.hpp"
#include "framework/JsonHelper.hpp"

namespace sandbox {

namespace fs = std::filesystem;

namespace {

// Both words are stored in the file; changing one makes existing files unreadable.
constexpr const char* kGameServer = "game_server";
constexpr const char* kPayCenter = "pay_center";

// Every key here is required by OrderFrom, so the two must change together. The state is stored as
// its number, which ties kept files to the enumeration's values.
nlohmann::json ToJson(const Order& order) {
    return {{"id", order.id},
            {"origin", order.origin == OrderOrigin::GameServer ? kGameServer : kPayCenter},
            {"app_order_id", order.app_order_id},
            {"channel", order.channel},
            {"step", order.step},
            {"charge_id", order.charge_id},
            {"amount", order.amount},
            {"currency", order.currency},
            {"user_id", order.user_id},
            {"state", static_cast<int>(order.state)},
            {"created_at", order.created_at},
            {"pay_at", order.pay_at},
            {"end_url", order.end_url},
            {"pay_status", order.pay_status ? nlohmann::json(*order.pay_status) : nlohmann::json(nullptr)},
            {"helper_runs", order.helperRuns}};
}

// Throws std::runtime_error (or the JSON library's exception) on anything
// that is not an order as this sandbox writes it.
Order OrderFrom(const nlohmann::json& j) {
    Order order;
    order.id = j.at("id").get<std::string>();
    const std::string origin = j.at("origin").get<std::string>();
    // Checked first, because the choice below would take any other word for the pay center.
    if (origin != kGameServer && origin != kPayCenter) throw std::runtime_error("an order of an unknown origin");
    order.origin = origin == kGameServer ? OrderOrigin::GameServer : OrderOrigin::PayCenter;
    order.app_order_id = j.at("app_order_id").get<std::string>();
    order.channel = j.at("channel").get<std::string>();
    order.step = j.at("step").get<std::string>();
    order.charge_id = j.at("charge_id").get<int>();
    order.amount = j.at("amount").get<std::string>();
    order.currency = j.at("currency").get<std::string>();
    order.user_id = j.at("user_id").get<std::int64_t>();
    // A plain cast would let a number through that is no state.
    std::optional<OrderState> state = OrderStateFrom(j.at("state").get<int>());
    if (!state) throw std::runtime_error("an order in an unknown state");
    order.state = *state;
    order.created_at = j.at("created_at").get<std::string>();
    order.pay_at = j.at("pay_at").get<std::string>();
    order.end_url = j.at("end_url").get<std::string>();
    // The key must be present; null stands for an order without a pay status.
    if (const nlohmann::json& payStatus = j.at("pay_status"); !payStatus.is_null()) order.pay_status = payStatus.get<int>();
    order.helperRuns = j.at("helper_runs").get<int>();
    if (order.id.empty()) throw std::runtime_error("an order without an id");
    return order;
}

OrderFile::Contents ContentsFrom(std::string_view text) {
    const nlohmann::json root = JsonHelper::Parse(text);
    OrderFile::Contents contents;
    contents.nextSerial = root.at("next_serial").get<int>();
    // OrderBook::Create increments the serial after taking it, so INT_MAX would overflow at the
    // first new order.
    if (contents.nextSerial < 1 || contents.nextSerial == INT_MAX) throw std::runtime_error("a serial out of range");
    // One bad order rejects the whole file; none is dropped silently.
    for (const nlohmann::json& order : root.at("orders")) contents.orders.push_back(OrderFrom(order));
    return contents;
}

// Whole or not at all: the text reaches the disk before it replaces the file.
bool WriteWhole(const fs::path& path, const std::string& text, std::string& why) {
    // The temporary file lies beside the target, since a rename replaces a file in one step only
    // within one file system. O_TRUNC clears what an interrupted run may have left in it.
    fs::path temporary = path;
    temporary += ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    // write may take only part of the text: if 4096 of 10000 bytes go out, the next round starts
    // at 4096 with 5904 left. An interrupted call is simply repeated.
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // Without the fsync, a crash after the rename could leave the file's name on contents that
    // never reached the disk.
    const bool whole = written == text.size() && ::fsync(fd) == 0;
    // Read before close, which may change errno.
    why = whole ? "" : std::strerror(errno);
    ::close(fd);
    std::error_code error;
    if (whole) fs::rename(temporary, path, error);
    if (whole && !error) return true;
    // Taken before the remove below, which reuses error.
    if (error) why = error.message();
    fs::remove(temporary, error);
    return false;
}

}  // namespace

OrderFile::~OrderFile() {
    if (lock_ >= 0) ::close(lock_);  // closing releases the lock
}

bool OrderFile::Lock() {
    // The lock sits on a file of its own: Save puts a new file in place of the order file, and a
    // lock on the old one would not cover it.
    const fs::path lockPath = path_.parent_path() / kLockName;
    // O_CLOEXEC keeps the descriptor from programs started by this process, which could otherwise
    // hold the lock after it is closed here.
    lock_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ < 0) {
        engine::Log::Error("sandbox: " + lockPath.string() + " cannot be opened (" + std::strerror(errno) + ")");
        return false;
    }
    // LOCK_NB makes a taken lock fail at once instead of waiting for the other sandbox to end.
    if (::flock(lock_, LOCK_EX | LOCK_NB) == 0) return true;
    const int error = errno;
    ::close(lock_);
    // Marks the descriptor as gone, so that the destructor does not close it a second time.
    lock_ = -1;
    engine::Log::Error(error == EWOULDBLOCK
                           ? "sandbox: another sandbox keeps its orders in " + path_.parent_path().string() +
                                 ": stop it, or give this one another --data-dir"
                           : "sandbox: " + lockPath.string() + " cannot be locked (" + std::strerror(error) + ")");
    return false;
}

// Nothing returned with usable true means a start without orders, because there was no text or the
// file was moved aside. With usable false the file is still in place and must not be saved over.
std::optional<OrderFile::Contents> OrderFile::Load(bool& usable) {
    usable = true;
    GuardedFile::Read read = GuardedFile::Whole(path_, kMaxFileBytes);
    if (!read.refusal.empty()) {
        usable = SetAside(read.refusal);
        return std::nullopt;
    }
    if (!read.text) return std::nullopt;
    try {
        // Parse errors, missing keys, wrong types and the checks in OrderFrom all end in the catch
        // below.
        return ContentsFrom(*read.text);
    } catch (const std::exception& e) {
        usable = SetAside(std::string("is not an order file (") + e.what() + ")");
        return std::nullopt;
    }
}

// Adds ".corrupt-" and the UTC date and time to the file's name, so the contents remain for
// inspection. False when the rename fails.
bool OrderFile::SetAside(const std::string& why) {
    fs::path aside = path_;
    aside += std::string(".corrupt-") + UtcNowText("%Y%m%d-%H%M%S");
    std::error_code error;
    fs::rename(path_, aside, error);
    if (error) {
        engine::Log::Error("sandbox: the order file " + path_.string() + " " + why + " and cannot be moved aside (" +
                           error.message() + "); orders are kept in memory only");
        return false;
    }
    engine::Log::Error("sandbox: the order file " + path_.string() + " " + why + "; moved to " + aside.string() +
                       ", starting without orders");
    return true;
}

bool OrderFile::Save(const Contents& contents) {
    nlohmann::json orders = nlohmann::json::array();
    for (const Order& order : contents.orders) orders.push_back(ToJson(order));
    const nlohmann::json root = {{"next_serial", contents.nextSerial}, {"orders", std::move(orders)}};
    std::string why;
    if (WriteWhole(path_, JsonHelper::Dump(root), why)) return true;
    // Only the first failure is logged, as every change to an order saves again; later calls still
    // try to write.
    if (!saveFailed_) engine::Log::Error("sandbox: orders cannot be written to " + path_.string() + ": " + why);
    saveFailed_ = true;
    return false;
}

}  // namespace sandbox
