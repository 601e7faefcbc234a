#pragma once
// The developer log sink: every line goes to stderr and to the log file in the
// data folder; tests may capture lines instead. Malformed UTF-8 in a line is
// written escaped (\xHH), and the file is rotated at kFileLimit bytes: the
// full one becomes <file>.1, so the log never holds more than twice that.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static constexpr std::uintmax_t kFileLimit = 1 << 20;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Opens (appends to) the log file; until then lines go to stderr only.
    static void OpenFile(const std::filesystem::path& file);
    static void CloseFile();
    // Lines stop going to stderr while quiet (the file still gets them).
    static void SetQuiet(bool quiet);

    using Hook = std::function<void(const LogLine&)>;
    // Installs a hook that sees every line; returns an id for RemoveHook.
    static int AddHook(Hook hook);
    static void RemoveHook(int id);
};

// Records every log line while it lives; the usual tool of tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int id_;
};

}  // namespace engine
