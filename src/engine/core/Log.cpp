/*
 * Sends each log line to stderr, to the log file if one is open, and then to the installed hooks.
 * One mutex guards the shared sink, but Write copies the hooks under it and calls them after
 * releasing it, so a hook may itself log or add and remove hooks without a deadlock. LogCapture is
 * such a hook, installed for as long as it lives.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace engine {
namespace {

// The ads SDK may log from its own thread, so the sink is locked.
struct Sink {
    std::mutex mutex;
    std::ofstream file;
    bool quiet = false;
    int nextHook = 1;
    std::map<int, Log::Hook> hooks;
};

Sink& sink() {
    static Sink s;
    return s;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    Sink& s = sink();
    std::map<int, Hook> hooks;
    {
        std::lock_guard lock(s.mutex);
        if (!s.quiet) {
            // A string_view need not end in a zero byte, so the length is passed as the precision.
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
        }
        if (s.file.is_open()) {
            s.file << '[' << LevelName(level) << "] " << text << '\n';
            // Flushed per line, so that lines already written survive a crash of the process.
            s.file.flush();
        }
        hooks = s.hooks;
    }
    LogLine line{level, std::string(text)};
    for (auto& [id, hook] : hooks) hook(line);
}

void Log::OpenFile(const std::filesystem::path& file) {
    Sink& s = sink();
    // With an error code a failed creation does not throw; it shows up as a file that cannot be
    // opened.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open fails, so the previous file is closed first.
    s.file.close();
    s.file.open(file, std::ios::app);
    // Printed directly because Write would lock the mutex already held here.
    if (!s.file.is_open()) std::fprintf(stderr, "[warning] cannot open log file %s\n", file.c_str());
}

void Log::CloseFile() {
    std::lock_guard lock(sink().mutex);
    sink().file.close();
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(sink().mutex);
    sink().quiet = quiet;
}

int Log::AddHook(Hook hook) {
    std::lock_guard lock(sink().mutex);
    // Ids count up from 1 and are not handed out again after removal, so an old id cannot remove a
    // newer hook.
    int id = sink().nextHook++;
    sink().hooks[id] = std::move(hook);
    return id;
}

void Log::RemoveHook(int id) {
    std::lock_guard lock(sink().mutex);
    sink().hooks.erase(id);
}

LogCapture::LogCapture() : id_(Log::AddHook([this](const LogLine& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() { Log::RemoveHook(id_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    // Counts lines, not occurrences: a line holding the fragment twice adds 1, and an empty
    // fragment matches every line.
    for (const auto& l : lines_) n += l.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace engine
