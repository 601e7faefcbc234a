/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, then checks
 * that the options given fit together. Parse takes each option name from a Reader and has the same
 * Reader hand out its value, so a value must directly follow its option; two helpers turn number
 * and point texts into range-checked values. A rejected argument throws CommandLineError, so the
 * caller gets either a checked result or none. A repeated option overwrites its earlier value,
 * except --click, --type and --press, which collect.
 */
#include "app/CommandLine.hpp"

#include <algorithm>
#include <charconv>

#include "engine/input/KeyNames.hpp"

#include "app/AutoplayStrategy.hpp"

namespace {

// A cursor over the arguments that only moves forward. It keeps a reference to the vector and
// returns references into it, so the vector must outlive the reader and stay unchanged while those
// are in use.
class Reader {
public:
    explicit Reader(const std::vector<std::string>& args) : args_(args) {}

    bool done() const { return at_ >= args_.size(); }
    // Has no bounds check: call it only while done() is false, as Parse's loop and ValueOf do.
    const std::string& Next() { return args_[at_++]; }
    const std::string& ValueOf(const std::string& option) {
        // An argument that begins with two dashes is not taken as a value: '--width --height 600'
        // reports that --width needs a value instead of trying to read '--height' as a number.
        if (done() || args_[at_].starts_with("--")) throw CommandLineError(option + " needs a value");
        return Next();
    }
    // An empty path would quietly mean the current folder.
    std::filesystem::path PathOf(const std::string& option) {
        const std::string& value = ValueOf(option);
        if (value.empty()) throw CommandLineError(option + " needs a path, not an empty text");
        return value;
    }

private:
    const std::vector<std::string>& args_;
    std::size_t at_ = 0;
};

// Accepts the text only when from_chars consumes all of it: '12px' stops early, an empty text or
// '+5' does not parse, and a number too large for int sets the error. Zero and negative numbers
// parse but fall below 1.
int PositiveInt(const std::string& option, const std::string& text, int most) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > most) {
        throw CommandLineError(option + " wants a whole number from 1 to " + std::to_string(most) + ", not '" + text + "'");
    }
    return value;
}

// Splits at the first comma, so '640,360' gives (640, 360), while '1,2,3' fails because '2,3' is
// no whole number. Both coordinates start at 1, so '0,0' is refused.
engine::Vec2 Point(const std::string& option, const std::string& text) {
    std::size_t comma = text.find(',');
    if (comma == std::string::npos) throw CommandLineError(option + " wants X,Y in window pixels, not '" + text + "'");
    return {static_cast<float>(PositiveInt(option, text.substr(0, comma), 16384)),
            static_cast<float>(PositiveInt(option, text.substr(comma + 1), 16384))};
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine out;
    bool framesGiven = false;
    Reader r(args);
    while (!r.done()) {
        const std::string& a = r.Next();
        if (a == "--screenshot") {
            out.screenshot = r.PathOf(a);
        } else if (a == "--frames") {
            out.frames = PositiveInt(a, r.ValueOf(a), 1000000);
            framesGiven = true;
        } else if (a == "--scene") {
            out.scene = r.ValueOf(a);
        } else if (a == "--data-dir") {
            out.dataDir = r.PathOf(a);
        } else if (a == "--settings") {
            out.settings = r.PathOf(a);
        } else if (a == "--width") {
            out.width = PositiveInt(a, r.ValueOf(a), 16384);
        } else if (a == "--height") {
            out.height = PositiveInt(a, r.ValueOf(a), 16384);
        } else if (a == "--fullscreen") {
            out.fullScreen = true;
        } else if (a == "--software") {
            out.software = true;
        } else if (a == "--ads") {
            out.ads = true;
        } else if (a == "--developer") {
            out.developer = true;
        } else if (a == "--mouse") {
            out.mouse = Point(a, r.ValueOf(a));
        } else if (a == "--click") {
            // A copy, since the frame part is cut off: '100,200@5' sets frame to 5 and leaves
            // '100,200' for Point. Without '@' the click falls in frame 2.
            std::string value = r.ValueOf(a);
            int frame = 2;
            if (std::size_t at = value.find('@'); at != std::string::npos) {
                frame = PositiveInt(a, value.substr(at + 1), 1000000);
                value.resize(at);
            }
            // The first click fills click and clickFrame, so laterClicks holds something only when
            // click is set; the checks after the loop rely on that.
            if (out.click) {
                out.laterClicks.emplace_back(Point(a, value), frame);
            } else {
                out.click = Point(a, value);
                out.clickFrame = frame;
            }
        } else if (a == "--type") {
            std::string value = r.ValueOf(a);
            // The last '@' separates the frame, so the text may contain others: 'a@b@7' types
            // 'a@b' in frame 7.
            const std::size_t at = value.rfind('@');
            if (at == std::string::npos) throw CommandLineError("--type needs TEXT@FRAME");
            out.typed.emplace_back(value.substr(0, at), PositiveInt(a, value.substr(at + 1), 1000000));
        } else if (a == "--press") {
            std::string value = r.ValueOf(a);
            const std::size_t at = value.rfind('@');
            // A missing '@' and an unknown key name both leave key empty and share one error, so
            // after the throw the '@' position is known to be real.
            const auto key = at == std::string::npos ? std::nullopt : engine::KeyNamed(value.substr(0, at));
            if (!key) throw CommandLineError("--press needs KEY@FRAME with a key name such as Return, Down or W");
            out.pressed.emplace_back(*key, PositiveInt(a, value.substr(at + 1), 1000000));
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--days") {
            out.days = PositiveInt(a, r.ValueOf(a), 100000);
        } else if (a == "--seed") {
            out.seed = static_cast<std::uint32_t>(PositiveInt(a, r.ValueOf(a), 2000000000));
        } else if (a == "--dawn-gift") {
            out.dawnGift = PositiveInt(a, r.ValueOf(a), 1000000);
        } else if (a == "--strategy") {
            out.strategy = r.ValueOf(a);
            // Checked here because the start-up code dereferences Named's result for this name
            // without testing it.
            if (!AutoplayStrategy::Named(*out.strategy))
                throw CommandLineError("--strategy is one of " + std::string(AutoplayStrategy::Names()) + ", not '" +
                                       *out.strategy + "'");
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else {
            throw CommandLineError("unknown argument '" + a + "'");
        }
    }
    // Either flag without the other throws, so from here on testing one of them stands for both.
    if (out.headless != out.autoplay) throw CommandLineError("--headless and --autoplay go together");
    if (out.headless && (out.screenshot || out.scene)) {
        throw CommandLineError("--headless plays the game scene and draws nothing: no --screenshot or --scene");
    }
    if (out.strategy && !out.autoplay) throw CommandLineError("--strategy only counts with --autoplay");
    // frames is 60 when nothing was given, so its value cannot tell whether the option was used.
    if (framesGiven && !out.screenshot) throw CommandLineError("--frames only counts with --screenshot FILE");
    if ((out.mouse || out.click || !out.typed.empty() || !out.pressed.empty()) && !out.screenshot)
        throw CommandLineError("--mouse, --click, --type and --press only work with --screenshot FILE");
    int lastClick = out.clickFrame;
    for (const auto& later : out.laterClicks) lastClick = std::max(lastClick, later.second);
    // With --click 10,20@60 and the default 60 frames this throws, since 60 is not beyond 60;
    // --frames 61 passes. clickFrame holds 2 even without a click, hence the test of click first.
    if (out.click && out.frames <= lastClick) {
        throw CommandLineError("--click needs --frames beyond the frame it clicks in (" + std::to_string(lastClick) + ")");
    }
    return out;
}

// The defaults in this text are typed by hand and must follow the initial values in CommandLine,
// such as 60 frames and click frame 2.
const char* CommandLine::Usage() {
    return "usage: nightkeep [--screenshot FILE [--frames N] [--mouse X,Y] [--click X,Y[@F]]... [--type TEXT@F]...\n"
           "                  [--press KEY@F]...]\n"
           "                 [--scene NAME] [--data-dir DIR] [--settings FILE]\n"
           "                 [--width W --height H] [--fullscreen] [--software] [--ads] [--developer]\n"
           "       nightkeep --headless --autoplay [--days N] [--seed S] [--dawn-gift G]\n"
           "                 [--strategy NAME] [--data-dir DIR]\n"
           "       nightkeep --help | --version\n"
           "\n"
           "  --screenshot FILE  run N frames (default 60) and write the last one as a PNG\n"
           "  --mouse X,Y        with --screenshot: rest the pointer on a window point\n"
           "  --click X,Y[@F]    with --screenshot: click a window point in frame F (default 2);\n"
           "                     repeat it for later clicks\n"
           "  --type TEXT@F      with --screenshot: type TEXT in frame F\n"
           "  --press KEY@F      with --screenshot: press a key (Return, Down, W, ...) in frame F\n"
           "  --scene NAME       start in this scene (Menu or Game) instead of the menu\n"
           "  --data-dir DIR     keep preferences and the log here\n"
           "                     (default $XDG_DATA_HOME/nightkeep or ~/.local/share/nightkeep)\n"
           "  --settings FILE    deployment settings (default DIR/settings.json)\n"
           "  --width, --height  window size in pixels (default: as set in the options, 1280x720)\n"
           "  --fullscreen       fill the screen (default: as set in the options)\n"
           "  --software         draw with SDL's software renderer\n"
           "  --ads              show advertisements (on anyway when the settings name ad units)\n"
           "  --developer        the checkout's developer tools: address field, Go, page events\n"
           "                     and the test panel\n"
           "  --headless --autoplay  a bot plays N days (default 1) of the game scene with no\n"
           "                     window and no frame cap, seeded by S (default 1), saving at\n"
           "                     every dawn; one line a day, the speed at the end\n"
           "  --dawn-gift G      with --autoplay: G wood and G crystals at every dawn\n"
           "  --strategy NAME    with --autoplay: how the bot plays: steady (default), newcomer\n"
           "                     (the tutorial's order), towers-first or economy-first\n";
}
