#pragma once
// The options of the nightkeep program. Parse throws CommandLineError with a
// message fit for the user when an argument is wrong.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/math/Math.hpp"

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    std::optional<std::filesystem::path> screenshot;
    int frames = 60;
    std::optional<std::string> scene;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> settings;
    // Given, they win over the options screen's window for this run.
    std::optional<int> width;
    std::optional<int> height;
    bool fullScreen = false;
    bool software = false;
    // Advertisements (the local test SDK's unless the settings name ad units).
    bool ads = false;
    // The checkout's developer tools: address field, Go, page events, test panel.
    bool developer = false;
    // Checks of the look under Xvfb: the pointer rests on a point from the
    // first frame, or clicks a point (pressed in frame clickFrame, released
    // in the next).
    std::optional<engine::Vec2> mouse;
    std::optional<engine::Vec2> click;
    int clickFrame = 2;
    // A repeated --click adds a later click (point, frame), for screens a
    // few taps deep (shop, deposit panel, card form).
    std::vector<std::pair<engine::Vec2, int>> laterClicks;
    // --type TEXT@F: text typed in frame F (into the field that has focus).
    std::vector<std::pair<std::string, int>> typed;
    // --press KEY@F: a key pressed in frame F and released in the next.
    std::vector<std::pair<engine::Key, int>> pressed;
    // --headless --autoplay: the bot plays the game scene without a window.
    bool headless = false;
    bool autoplay = false;
    int days = 1;
    std::uint32_t seed = 1;
    int dawnGift = 0;
    std::optional<std::string> strategy;
    bool help = false;
    bool version = false;

    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};
