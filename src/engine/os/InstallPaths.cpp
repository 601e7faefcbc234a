/*
 * Finds the running executable through /proc/self/exe and derives the data and module folders from
 * its place; only the data folder depends on whether the program sits in its build tree.
 */
#include "engine/os/InstallPaths.hpp"

#include <algorithm>
#include <system_error>

namespace engine {

std::filesystem::path InstallPaths::ProgramFolder() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path(error);
    return program.parent_path();
}

bool InstallPaths::InBuildTree() {
    const std::filesystem::path tree = NK_BUILD_TREE;
    const std::filesystem::path folder = ProgramFolder();
    // Compares whole path components, so a tree of /a/build matches /a/build/bin but not
    // /a/build2.
    auto [treeEnd, folderAt] = std::mismatch(tree.begin(), tree.end(), folder.begin(), folder.end());
    return treeEnd == tree.end();
}

std::filesystem::path InstallPaths::DataFolder() {
    if (InBuildTree()) return NK_SOURCE_DATA;
    return (ProgramFolder() / NK_DATA_FROM_PROGRAM).lexically_normal();
}

std::filesystem::path InstallPaths::ModuleFolder() {
    return (ProgramFolder() / NK_MODULES_FROM_PROGRAM).lexically_normal();
}

}  // namespace engine
