#pragma once
// Where the sandbox keeps its orders between runs: orders.json in its data
// folder, rewritten whole after every change (through a temporary file and a
// rename, so a killed sandbox leaves the old file or the new one). An order
// paid before the game and the sandbox were stopped can so be asked about
// after both start again. A file that cannot be read or is not an order file
// is moved aside to orders.json.corrupt-<UTC time> with one line, and the
// sandbox starts with no orders. While a sandbox keeps its orders in a
// folder it holds orders.lock there, so that a second one cannot write over
// them.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "sandbox/Order.hpp"

namespace sandbox {

class OrderFile {
public:
    static constexpr std::string_view kFileName = "orders.json";
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    struct Contents {
        std::vector<Order> orders;
        int nextSerial = 0;
    };

    static constexpr std::string_view kLockName = "orders.lock";

    explicit OrderFile(const std::filesystem::path& folder) : path_(folder / kFileName) {}
    OrderFile(const OrderFile&) = delete;
    OrderFile& operator=(const OrderFile&) = delete;
    ~OrderFile();

    // Takes the folder for this sandbox; false (one line) while another
    // process holds it, or when the lock file cannot be opened.
    bool Lock();

    // What the file holds; nothing when there is none yet or it was moved
    // aside. False in `usable` when a damaged file could not be moved aside
    // either: it is then left alone and never written over.
    std::optional<Contents> Load(bool& usable);
    // False (logged on the first failure only) when the file cannot be written.
    bool Save(const Contents& contents);

    const std::filesystem::path& path() const { return path_; }

private:
    bool SetAside(const std::string& why);

    std::filesystem::path path_;
    int lock_ = -1;
    bool saveFailed_ = false;
};

}  // namespace sandbox
