// Libraries the first frame does not need are opened on first use: no
// program links WebKit (the module that does is what the factory loads on
// the first checkout), and the game links neither the sound mixer, libcurl
// nor libcrypto, which the sound device, the HTTP client and the wire code
// open.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::string SharedLibrariesOf(const std::string& file) {
    std::string command = "ldd '" + file + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

struct LinkCase {
    const char* file;
    const char* library;  // part of its file name, in lower case
    bool linked;
};

class LibrariesOpenedOnUse : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LibrariesOpenedOnUse, AreLinkedOnlyWhereExpected) {
    std::string libraries = SharedLibrariesOf(std::filesystem::canonical(GetParam().file));
    ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find(GetParam().library) != std::string::npos, GetParam().linked) << libraries;
}

INSTANTIATE_TEST_SUITE_P(Files, LibrariesOpenedOnUse,
                         ::testing::Values(LinkCase{NK_GAME_EXECUTABLE, "webkit", false},
                                           LinkCase{"/proc/self/exe", "webkit", false},
                                           LinkCase{NK_WEBVIEW_MODULE, "webkit", true},
                                           LinkCase{NK_GAME_EXECUTABLE, "libsdl2_mixer", false},
                                           LinkCase{NK_GAME_EXECUTABLE, "libcurl", false},
                                           LinkCase{NK_GAME_EXECUTABLE, "libcrypto", false},
                                           LinkCase{NK_GAME_EXECUTABLE, "libsdl2-2.0", true}));

}  // namespace
