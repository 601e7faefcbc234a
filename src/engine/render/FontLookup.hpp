#pragma once
// The game's one typeface, found through fontconfig rather than at a fixed
// path: distributions and prefixes put font files in different places.
#include <string>

namespace engine {

class FontLookup {
public:
    static constexpr const char* kFamily = "DejaVu Sans";
    // The Debian package that installs it, named when it is missing.
    static constexpr const char* kPackage = "fonts-dejavu-core";

    // The file of the family's regular or bold face; empty when fontconfig
    // knows no face of that family (it would offer another family instead,
    // whose metrics the layouts were not made for).
    static std::string Find(bool bold);
    // The line to log when Find comes back empty.
    static std::string MissingMessage();
};

}  // namespace engine
