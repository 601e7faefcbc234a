/*
 * Checks SdlKeyMap::FromSdl against a table of SDL keycodes, one test run for each row, including
 * keys that must map to nothing.
 */
#include <gtest/gtest.h>

#include "engine/platform/detail/SdlKeyMap.hpp"

using namespace engine;

namespace {

struct KeyCase {
    SDL_Keycode sdl;
    // Holds nullopt where FromSdl must report no key, so an unmapped keycode is an expected result
    // and not an error.
    std::optional<Key> key;
};

class SdlKeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyMapTest, MapsTheKeysTheGameReads) { EXPECT_EQ(SdlKeyMap::FromSdl(GetParam().sdl), GetParam().key); }

// Keypad digits share the keys of the number row (SDLK_KP_1 gives Key::Num1), as keypad Enter
// shares Return. F12 and F13 stand either side of the last mapped function key.
INSTANTIATE_TEST_SUITE_P(Keys, SdlKeyMapTest,
                         ::testing::Values(KeyCase{SDLK_a, Key::A}, KeyCase{SDLK_z, Key::Z}, KeyCase{SDLK_w, Key::W},
                                           KeyCase{SDLK_0, Key::Num0}, KeyCase{SDLK_9, Key::Num9},
                                           KeyCase{SDLK_KP_1, Key::Num1}, KeyCase{SDLK_KP_9, Key::Num9},
                                           KeyCase{SDLK_KP_0, Key::Num0}, KeyCase{SDLK_ESCAPE, Key::Escape},
                                           KeyCase{SDLK_KP_ENTER, Key::Return}, KeyCase{SDLK_F1, Key::F1},
                                           KeyCase{SDLK_F12, Key::F12}, KeyCase{SDLK_LSHIFT, Key::LeftShift},
                                           KeyCase{SDLK_RALT, Key::RightAlt}, KeyCase{SDLK_PAGEDOWN, Key::PageDown},
                                           KeyCase{SDLK_CAPSLOCK, std::nullopt},
                                           KeyCase{SDLK_F13, std::nullopt}));

}  // namespace
