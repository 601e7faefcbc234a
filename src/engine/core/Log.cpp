#include "engine/core/Log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/core/Utf8.hpp"

namespace engine {
namespace {

// The ads SDK may log from its own thread, so the sink is locked.
struct Sink {
    std::mutex mutex;
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t fileSize = 0;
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

// Opens the sink's file for appending; a new file is the player's alone,
// like the folder it is in.
void OpenSinkFile(Sink& s) {
    const int fd = ::open(s.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    s.file.open(s.path, std::ios::app);
    std::error_code ec;
    s.fileSize = s.file.is_open() ? std::filesystem::file_size(s.path, ec) : 0;
    if (ec) s.fileSize = 0;
    if (!s.file.is_open()) std::fprintf(stderr, "[warning] cannot open log file %s\n", s.path.c_str());
}

// The full file becomes <file>.1 (replacing the one before) and a new file starts.
void Rotate(Sink& s) {
    s.file.close();
    std::filesystem::path older = s.path;
    older += ".1";
    std::error_code ec;
    std::filesystem::rename(s.path, older, ec);
    OpenSinkFile(s);
}

void WriteToFile(Sink& s, LogLevel level, const std::string& text) {
    if (!s.file.is_open()) return;
    const std::string written = std::string("[") + LevelName(level) + "] " + text + "\n";
    s.file << written;
    s.file.flush();
    s.fileSize += written.size();
    if (s.fileSize > Log::kFileLimit) Rotate(s);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view raw) {
    Sink& s = sink();
    // Bytes from outside (answers, pages) may be anything: the log shows
    // them escaped and stays valid text.
    LogLine line{level, utf8::Escape(raw)};
    std::map<int, Hook> hooks;
    {
        std::lock_guard lock(s.mutex);
        if (!s.quiet) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
        WriteToFile(s, level, line.text);
        hooks = s.hooks;
    }
    for (auto& [id, hook] : hooks) hook(line);
}

void Log::OpenFile(const std::filesystem::path& file) {
    Sink& s = sink();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::lock_guard lock(s.mutex);
    s.file.close();
    s.path = file;
    OpenSinkFile(s);
    if (s.fileSize > kFileLimit) Rotate(s);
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
