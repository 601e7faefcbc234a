#pragma once
// Where the program's own files are: the data folder (share/nightkeep) and the
// folder of modules loaded on first use (lib/nightkeep), both found from the
// program's own place, so that an installed copy works under any prefix and
// from an unpacked package. A program still in its build tree uses the
// checkout's assets and the build's modules instead; an installed one never
// looks there.
#include <filesystem>

namespace engine {

class InstallPaths {
public:
    // The folder holding the running program.
    static std::filesystem::path ProgramFolder();
    // True when the program runs from the tree it was built in.
    static bool InBuildTree();
    // The game's read-only data (share/nightkeep, or the checkout's assets).
    static std::filesystem::path DataFolder();
    // Where the modules loaded on first use are installed (lib/nightkeep).
    static std::filesystem::path ModuleFolder();
};

}  // namespace engine
