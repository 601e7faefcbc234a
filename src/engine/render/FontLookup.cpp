/*
 * Asks fontconfig for the regular or bold upright face of one family and returns its file path, or
 * an empty string. Fontconfig answers with its nearest match, so the answer counts only if it
 * carries the wanted family name.
 */
#include "engine/render/FontLookup.hpp"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string_view>

namespace engine {
namespace {

struct PatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// A font may list several family names, so the index climbs until fontconfig reports no further
// one. The comparison is exact, case included.
bool HasFamily(FcPattern* font, std::string_view family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (family == reinterpret_cast<const char*>(name)) return true;
    }
    return false;
}

}  // namespace

std::string FontLookup::Find(bool bold) {
    Pattern wanted(FcPatternCreate());
    if (!wanted) return {};
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(wanted.get(), FC_WIDTH, FC_WIDTH_NORMAL);
    // Both substitutions have to fill in the pattern before FcFontMatch, which expects them done.
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
    if (!found || !HasFamily(found.get(), kFamily)) return {};
    FcChar8* file = nullptr;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    // The string belongs to `found`; the returned std::string copies it before the pattern is
    // destroyed.
    return reinterpret_cast<const char*>(file);
}

std::string FontLookup::MissingMessage() {
    return std::string("Text: fontconfig finds no font of the family ") + kFamily + "; install the package " +
           kPackage + " (texts stay blank until then)";
}

}  // namespace engine
