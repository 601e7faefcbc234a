// WebKit is loaded on the first checkout only: no program links it, and the
// module that does is what the factory loads.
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
    bool linksWebKit;
};

class WebKitLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(WebKitLinks, OnlyTheModuleNeedsWebKit) {
    std::string libraries = SharedLibrariesOf(std::filesystem::canonical(GetParam().file));
    ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("webkit") != std::string::npos, GetParam().linksWebKit) << libraries;
}

INSTANTIATE_TEST_SUITE_P(Files, WebKitLinks,
                         ::testing::Values(LinkCase{NK_GAME_EXECUTABLE, false}, LinkCase{"/proc/self/exe", false},
                                           LinkCase{NK_WEBVIEW_MODULE, true}));

}  // namespace
