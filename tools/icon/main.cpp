// nightkeep-icon SIZE FILE: writes the game's icon as a PNG of SIZE pixels
// (the build makes the installed 64, 128 and 256 pixel icons with it).
#include <charconv>
#include <cstdio>
#include <string_view>

#include "scenes/AppIcon.hpp"

int main(int argc, char** argv) {
    int size = 0;
    const std::string_view text = argc == 3 ? argv[1] : "";
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
        std::fputs("usage: nightkeep-icon SIZE FILE   (SIZE from 16 to 1024)\n", stderr);
        return 2;
    }
    return engine::PngWriter::Write(argv[2], AppIcon::Draw(size)) ? 0 : 1;
}
