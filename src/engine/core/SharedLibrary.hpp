#pragma once
// A system library opened on first use rather than linked: the program
// starts without mapping it (and everything it pulls in), and a machine that
// lacks it runs on without that feature instead of refusing to start.
// Libraries are opened by their versioned file name (the soname) and never
// closed: their own threads and atexit handlers may outlive any owner.
#include <map>
#include <string>

namespace engine {

class SharedLibrary {
public:
    // Opens `name` the dynamic loader's usual way; error() says why not.
    explicit SharedLibrary(const std::string& name);

    bool open() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // Sets `slot` to the library's function `symbol`; false (and error()
    // names the symbol) when the library has none, as an older version may not.
    template <typename Function>
    bool Bind(Function*& slot, const char* symbol) {
        slot = reinterpret_cast<Function*>(Find(symbol));
        return slot != nullptr;
    }

    // The table of functions `Api` of the library `name`, filled by `bind`
    // on the first call for each name and kept for the process's life. Null
    // (error says why) when the library cannot be opened or lacks one. Only
    // complete tables are kept, so a failed name is simply tried again.
    template <typename Api>
    static const Api* Table(const std::string& name, bool (*bind)(SharedLibrary&, Api&), std::string& error) {
        static std::map<std::string, Api> tables;
        if (auto it = tables.find(name); it != tables.end()) return &it->second;
        SharedLibrary library(name);
        Api api{};
        if (!bind(library, api)) {
            error = library.error();
            return nullptr;
        }
        return &tables.emplace(name, api).first->second;
    }

private:
    void* Find(const char* symbol);

    std::string name_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine
