/*
 * Builds the main menu in code: a night landscape of world sprites, then a canvas with the title,
 * the menu buttons, a strip of tips and a hidden loading screen. MenuScene::Build makes the
 * MenuManager first, because the interface builders store the objects they create in its fields
 * and their buttons call back into it. The landscape is static, and its layers are set by sorting
 * orders, from the sky at -100 to the windows at -29. The settings loaded at the end supply the
 * social page address that Build passes to the manager.
 */
#include "scenes/MenuScene.hpp"

#include <array>
#include <random>

#include "ads/AdManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/os/OS.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/HudOptions.hpp"
#include "scenes/HudWidgets.hpp"
#include "world/KeyBindings.hpp"
#include "world/LiveLabel.hpp"
#include "world/LoadingBar.hpp"
#include "world/MenuManager.hpp"
#include "world/OptionsPanel.hpp"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Shape;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

// The palette of the night.
constexpr Color kSkyTop = Color::Hex(0x070a1c);
constexpr Color kSkyHorizon = Color::Hex(0x3a3470);
constexpr Color kSilhouette = Color::Hex(0x080914);
constexpr Color kFarHills = Color::Hex(0x161936);
constexpr Color kNearHills = Color::Hex(0x0d0f22);
constexpr Color kWindowGlow = Color::Hex(0xffc661);
constexpr Color kMoon = Color::Hex(0xf3efd2);
// The gold, the parchment and the button colour repeat HudWidgets' kGold, kText and kButton; a
// change to one side does not reach the other.
constexpr Color kGold = Color::Hex(0xe8c067);
constexpr Color kParchment = Color::Hex(0xf5e6bc);
constexpr Color kButton = Color::Hex(0x4b55b8);
constexpr Color kPanel{0.04f, 0.05f, 0.13f, 0.78f};

// ---- the backdrop: world sprites seen by the menu camera (10 units high)

SpriteRenderer& Sprite(const char* name, Vec2 position, Shape shape, Vec2 size, Color fill, int order) {
    auto& s = GameObject::Create(name, position).AddComponent<SpriteRenderer>();
    s.shape = shape;
    s.size = size;
    s.fill = fill;
    s.sortingOrder = order;
    return s;
}

SpriteRenderer& Polygon(const char* name, std::vector<Vec2> points, Color fill, int order) {
    // The object sits at the origin with size 1, so the points can be given directly in world
    // coordinates.
    SpriteRenderer& s = Sprite(name, {0, 0}, Shape::Polygon, {1, 1}, fill, order);
    s.points = std::move(points);
    return s;
}

void Sky() {
    // Thin bands, so that the steps of the gradient stay below one colour level.
    constexpr int kBands = 48;
    // The bands run from the top of the view at y = 5 down to -3.5; the far hills and the ground
    // take over near the lower end.
    constexpr float kHeight = 8.5f / kBands;
    for (int i = 0; i < kBands; ++i) {
        // Dividing by kBands - 1 makes the last band reach t = 1, the full horizon colour.
        float t = static_cast<float>(i) / (kBands - 1);
        Color c{engine::mathf::Lerp(kSkyTop.r, kSkyHorizon.r, t), engine::mathf::Lerp(kSkyTop.g, kSkyHorizon.g, t),
                engine::mathf::Lerp(kSkyTop.b, kSkyHorizon.b, t), 1};
        float y = 5.0f - kHeight * (static_cast<float>(i) + 0.5f);
        // Each band is 5% higher than its share, so neighbours overlap and no seam shows between
        // them. A width of 24 covers a view 10 high up to an aspect ratio of 2.4.
        Sprite("SkyBand", {0, y}, Shape::Rectangle, {24, kHeight * 1.05f}, c, -100);
    }
}

void Stars() {
    std::minstd_rand rng(20240611);  // the same sky on every run
    std::uniform_real_distribution<float> x(-9.5f, 9.5f), y(-0.5f, 5), size(0.025f, 0.075f), alpha(0.35f, 1);
    for (int i = 0; i < 90; ++i) {
        // Drawn once and used for both axes, which keeps the star round.
        float s = size(rng);
        Sprite("Star", {x(rng), y(rng)}, Shape::Circle, {s, s}, Color{1, 0.97f, 0.88f, alpha(rng)}, -90);
    }
}

void Moon() {
    Vec2 at{7.0f, 3.5f};
    // Many faint rings add up to a soft glow.
    for (int ring = 0; ring < 10; ++ring) {
        // Diameters grow from 1.7 to 3.14, all wider than the moon's 1.5. Just outside its rim all
        // ten rings overlap and blend to about 20% opacity; at the outer edge a single ring of
        // 2.2% is left.
        float d = 1.7f + 0.16f * static_cast<float>(ring);
        Sprite("MoonGlow", at, Shape::Circle, {d, d}, Color{0.95f, 0.93f, 0.8f, 0.022f}, -80);
    }
    Sprite("Moon", at, Shape::Circle, {1.5f, 1.5f}, kMoon, -79);
    Sprite("MoonCrater", at + Vec2{-0.3f, 0.2f}, Shape::Circle, {0.34f, 0.3f}, Color::Hex(0xdcd6b4), -78);
    Sprite("MoonCrater", at + Vec2{0.28f, -0.25f}, Shape::Circle, {0.22f, 0.22f}, Color::Hex(0xdcd6b4), -78);
}

void Hills() {
    // Circles with unequal sides are ellipses. Their centres lie below the view's lower edge at y
    // = -5, so at most the caps can show: the first one peaks at -6.2 + 3 = -3.2.
    Sprite("FarHill", {-5.5f, -6.2f}, Shape::Circle, {10, 6}, kFarHills, -60);
    Sprite("FarHill", {2.5f, -7.2f}, Shape::Circle, {14, 7}, kFarHills, -60);
    Sprite("FarHill", {9, -6.0f}, Shape::Circle, {9, 5.5f}, kFarHills, -60);
    Sprite("NearHill", {-1.5f, -7.4f}, Shape::Circle, {16, 5.2f}, kNearHills, -50);
    Sprite("NearHill", {8, -7.0f}, Shape::Circle, {10, 5}, kNearHills, -50);
    // The top edge is at -4.7 + 0.5 = -4.2, the base line that Castle builds on.
    Sprite("Ground", {0, -4.7f}, Shape::Rectangle, {24, 1}, kSilhouette, -40);
}

void Battlements(float left, float right, float top, int order) {
    // One merlon every 0.5 units, and none is started with less than 0.15 left to the right end.
    // The keep, from -6.6 to -4.6, gets four, starting at -6.45, -5.95, -5.45 and -4.95.
    for (float x = left + 0.15f; x + 0.15f <= right; x += 0.5f) {
        Sprite("Merlon", {x + 0.1f, top + 0.14f}, Shape::Rectangle, {0.26f, 0.28f}, kSilhouette, order);
    }
}

// Takes the centre in x but the two ends in y, and puts either a pointed roof or battlements on
// top. Parts in the same colour and order merge into one outline, so overlaps between walls and
// towers do not show.
void Tower(const char* name, float x, float width, float bottom, float top, bool roof) {
    Sprite(name, {x, (bottom + top) / 2}, Shape::Rectangle, {width, top - bottom}, kSilhouette, -30);
    if (roof) {
        // The roof juts out 0.15 on each side and is 1.25 times as high as the tower is wide:
        // 1.375 for the west tower's 1.1.
        Polygon("Roof", {{x - width / 2 - 0.15f, top}, {x + width / 2 + 0.15f, top}, {x, top + width * 1.25f}},
                kSilhouette, -30);
    } else {
        Battlements(x - width / 2, x + width / 2, top, -30);
    }
}

void Window(Vec2 at, Vec2 size) {
    SpriteRenderer& w = Sprite("Window", at, Shape::RoundedRectangle, size, kWindowGlow, -29);
    // Half the width as radius rounds the narrow ends completely.
    w.cornerRadius = size.x / 2;
    // Two faint discs, one inside the other, make the light stronger near the window and weaker
    // further out.
    for (float d : {0.5f, 0.75f}) Sprite("WindowGlow", at, Shape::Circle, {d, d}, Color{1, 0.78f, 0.38f, 0.045f}, -29);
}

void Castle() {
    // Heights in the castle are written relative to this line, so moving it moves the whole
    // castle, the flag and the watchtower along.
    const float base = -4.2f;
    Sprite("Wall", {-5.6f, base + 0.8f}, Shape::Rectangle, {5.0f, 1.6f}, kSilhouette, -30);
    Battlements(-8.1f, -3.1f, base + 1.6f, -30);
    Tower("WestTower", -7.8f, 1.1f, base, base + 3.4f, true);
    Tower("Keep", -5.6f, 2.0f, base, base + 4.6f, false);
    Tower("EastTower", -3.5f, 0.9f, base, base + 2.9f, true);
    // One order above the walls, or the gate would compete with the keep's silhouette at the same
    // depth.
    Polygon("Gate", {{-6.0f, base}, {-5.2f, base}, {-5.2f, base + 0.8f}, {-5.6f, base + 1.15f}, {-6.0f, base + 0.8f}},
            Color::Hex(0x1a1420), -29);
    auto& pole = GameObject::Create("FlagPole").AddComponent<engine::LineRenderer>();
    pole.positions = {{-5.6f, base + 4.9f}, {-5.6f, base + 6.0f}};
    pole.startWidth = pole.endWidth = 0.05f;
    pole.startColor = pole.endColor = kSilhouette;
    pole.sortingOrder = -30;
    Polygon("Flag", {{-5.58f, base + 6.0f}, {-4.85f, base + 5.78f}, {-5.58f, base + 5.55f}}, Color::Hex(0x8c2f39), -29);
    for (Vec2 w : {Vec2{-5.95f, base + 3.3f}, Vec2{-5.25f, base + 3.3f}, Vec2{-5.6f, base + 2.2f}, Vec2{-7.8f, base + 2.4f},
                   Vec2{-3.5f, base + 2.0f}}) {
        Window(w, {0.2f, 0.36f});
    }
    // A watchtower keeps the east flank.
    Tower("Watchtower", 6.9f, 0.9f, base + 0.2f, base + 3.1f, true);
    Window({6.9f, base + 2.2f}, {0.18f, 0.32f});
}

void Pines() {
    const float ground = -4.1f;
    // Each pair is the pine's x and its height factor h; the tip ends at 1.11 times h above the
    // ground.
    for (auto [x, h] : {std::pair{2.6f, 1.5f}, {3.3f, 2.1f}, {4.0f, 1.7f}, {4.8f, 2.4f}, {5.5f, 1.6f}, {8.0f, 2.0f}, {8.7f, 1.5f}}) {
        for (int tier = 0; tier < 3; ++tier) {
            // Each tier starts 0.28 h above the one below but is 0.55 h high, so the tiers
            // overlap, and each is narrower than the last. For h = 2 they start 0, 0.56 and 1.12
            // above the ground, with half widths of 0.72, 0.56 and 0.4.
            float bottom = ground + h * 0.28f * static_cast<float>(tier);
            float half = h * (0.36f - 0.08f * static_cast<float>(tier));
            Polygon("Pine", {{x - half, bottom}, {x + half, bottom}, {x, bottom + h * 0.55f}}, kSilhouette, -35);
        }
    }
}

void Backdrop() {
    auto& camera = GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    // Half the height of the view, so y runs from -5 to 5.
    camera.orthographicSize = 5;
    camera.backgroundColor = kSkyTop;
    // The order of these calls is free: the sorting orders decide what covers what.
    Sky();
    Stars();
    Moon();
    Hills();
    Pines();
    Castle();
}

// ---- the UI, laid out on the 1280×720 reference canvas (y up)

GameObject& UiObject(const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& go = GameObject::Create(name, &parent);
    auto& rt = go.AddComponent<ui::RectTransform>();
    // One anchor point for both corners makes the size absolute. The pivot is not set here, unlike
    // in HudWidgets::Element, so it keeps the component's default.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return go;
}

GameObject& Stretched(const char* name, Transform& parent) {
    GameObject& go = GameObject::Create(name, &parent);
    go.AddComponent<ui::RectTransform>().Stretch();
    return go;
}

ui::Image& Panel(GameObject& go, Color fill, float radius, Color outline = Color::Clear(), float outlineWidth = 0) {
    auto& image = go.AddComponent<ui::Image>();
    image.shape = ui::ImageShape::RoundedRectangle;
    image.cornerRadius = radius;
    image.color = fill;
    image.outlineColor = outline;
    image.outlineWidth = outlineWidth;
    return image;
}

ui::Text& Label(GameObject& go, std::string text, float size, Color color, bool bold = false,
                ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter) {
    auto& t = go.AddComponent<ui::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
    t.alignment = alignment;
    // Text lets the pointer through, so a click on a button's words still reaches the button.
    t.raycastTarget = false;
    return t;
}

ui::Button& MenuButton(const char* name, Transform& parent, float y, std::string label, std::function<void()> onClick) {
    GameObject& go = UiObject(name, parent, {0.5f, 0.5f}, {0, y}, {300, 56});
    Panel(go, kButton, 14, kGold, 2);
    auto& button = go.AddComponent<ui::Button>();
    // The normal tint stays below full white, which leaves the highlight room to be brighter.
    button.colors.normalColor = {0.78f, 0.78f, 0.82f, 1};
    button.colors.highlightedColor = {1, 1, 1, 1};
    button.colors.pressedColor = {0.55f, 0.55f, 0.62f, 1};
    button.colors.disabledColor = {0.45f, 0.45f, 0.5f, 0.55f};
    button.onClick.AddListener(std::move(onClick));
    Label(Stretched("Label", go.transform()), std::move(label), 26, Color::White(), true);
    return button;
}

void Title(Transform& canvas) {
    // The shadow is the same text moved 4 to the right and 6 down; a change to the words or the
    // size has to be made in both lines.
    Label(UiObject("TitleShadow", canvas, {0.5f, 1}, {4, -124}, {1000, 130}), "NIGHTKEEP", 104, Color{0, 0, 0, 0.55f},
          true);
    Label(UiObject("Title", canvas, {0.5f, 1}, {0, -118}, {1000, 130}), "NIGHTKEEP", 104, kParchment, true);
    Label(UiObject("Subtitle", canvas, {0.5f, 1}, {0, -196}, {800, 36}), "Hold the keep until dawn", 24,
          Color::Hex(0xb9c0e6));
}

void MenuPanel(MenuManager& manager, Transform& canvas) {
    // The button handlers run long after this function has returned, so they hold a Ref and test
    // it before they call the manager.
    Ref<MenuManager> m(manager);
    GameObject& menu = UiObject("Menu", canvas, {0.5f, 0.5f}, {0, -44}, {380, 370});
    Panel(menu, kPanel, 22, Color::Hex(0x6a5fb0, 0.8f), 2);
    manager.menu = menu;
    // The buttons are 56 high and 64 apart, which leaves gaps of 8. Play's argument is the only
    // difference between continuing and starting anew.
    manager.loadButton = MenuButton("Continue", menu.transform(), 128, "Continue", [m] { if (m) m->Play(false); });
    MenuButton("NewGame", menu.transform(), 64, "New Game", [m] { if (m) m->Play(true); });
    MenuButton("Options", menu.transform(), 0, "Options", [] {
        // Looked up at the click, not here: Build calls HudOptions::Build only after this panel is
        // made.
        if (OptionsPanel::instance) OptionsPanel::instance->Open();
    });
    manager.fbButton = MenuButton("FollowUs", menu.transform(), -64, "Follow us", [m] { if (m) m->OpenFacebook(); })
                           .gameObject();
    manager.exitButton = MenuButton("Quit", menu.transform(), -128, "Quit", [m] { if (m) m->Quit(); }).gameObject();
    // Has to follow the last button, since it gathers the buttons the panel has by now; their
    // order of creation becomes the order of the focus.
    HudWidgets::KeyboardFocus(menu);

    // A child of the canvas, not of the menu, so hiding the menu leaves this line alone.
    GameObject& days = UiObject("BestDays", canvas, {0.5f, 0.5f}, {0, -258}, {600, 40});
    manager.daysText = Label(days, "", 26, kGold, true);
}

void TipStrip(MenuManager& manager, Transform& canvas) {
    GameObject& strip = UiObject("TipStrip", canvas, {0.5f, 0}, {0, 52}, {1040, 66});
    Panel(strip, Color{0, 0, 0, 0.5f}, 16, Color::Hex(0xe8c067, 0.45f), 1.5f);
    GameObject& badge = UiObject("TipBadge", strip.transform(), {0, 0.5f}, {52, 0}, {76, 34});
    Panel(badge, kGold, 10);
    Label(Stretched("TipLabel", badge.transform()), "TIP", 20, Color::Hex(0x1b1530), true);
    const std::vector<std::string> tips = MenuScene::Tips();
    // The lines all share one place in the strip and start inactive, so none shows until it is
    // activated through the manager's tipTexts.
    for (std::size_t i = 0; i < tips.size(); ++i) {
        GameObject& line = UiObject("Tip", strip.transform(), {0.5f, 0.5f}, {44, 0}, {920, 60});
        auto& keys = line.AddComponent<LiveLabel>();  // the keys as the options screen rebinds them
        keys.text = Label(line, tips[i], 21, Color::Hex(0xe9ecff), false, ui::TextAnchor::MiddleLeft);
        // Fetches the whole list again and picks its own line by index, so Tips must return the
        // same number of lines in the same order at each call; only the key names in them may
        // change.
        keys.compose = [i] { return MenuScene::Tips()[i]; };
        line.SetActive(false);
        manager.tipTexts.push_back(line);
    }
}

void LoadScreen(MenuManager& manager, Transform& canvas) {
    GameObject& screen = Stretched("LoadScreen", canvas);
    auto& shade = screen.AddComponent<ui::Image>();
    shade.color = Color{0.02f, 0.03f, 0.08f, 0.93f};
    Label(UiObject("Loading", screen.transform(), {0.5f, 0.5f}, {0, 70}, {800, 80}), "Loading", 52, kParchment, true);
    Label(UiObject("LoadingHint", screen.transform(), {0.5f, 0.5f}, {0, 18}, {900, 36}),
          "The night is coming. Raise your defences while the sun is up.", 22, Color::Hex(0xb9c0e6));
    GameObject& back = UiObject("BarBack", screen.transform(), {0.5f, 0.5f}, {0, -50}, {620, 30});
    Panel(back, Color::Hex(0x1b2050), 15, kGold, 2);
    // Smaller than its back by 12 in width and 10 in height, which leaves a rim around the fill.
    GameObject& fill = UiObject("BarFill", back.transform(), {0.5f, 0.5f}, {0, 0}, {608, 20});
    ui::Image& bar = Panel(fill, kGold, 10);
    bar.fillMethod = ui::FillMethod::Horizontal;
    bar.fillOrigin = ui::Image::kOriginLeft;
    // Starts empty; LoadingBar gets the image below to work on.
    bar.fillAmount = 0;
    screen.AddComponent<LoadingBar>().fillBar = bar;
    // Hidden until it is activated through the manager's loadScreen.
    screen.SetActive(false);
    manager.loadScreen = screen;
}

}  // namespace

std::vector<std::string> MenuScene::Tips() {
    // Read at each call, not cached, so a rebound key appears in the next list. The figures in the
    // tips, such as the 12%, are plain text and do not follow the game's tuning.
    const std::string pause = KeyBindings::KeysText(GameAction::Pause);
    return {
        "Place your castle first and guard it well: if it falls, the game is over.",
        "Lumber mills can only stand right next to trees.",
        "Crystal mines can only stand right next to crystal deposits.",
        "Nothing can be built at night: raise your towers while the sun is up.",
        "A Great Hall unlocks upgrades, paid in essences: one for every enemy slain.",
        "During the day the speed-up button makes time pass twenty times faster.",
        "Press " + pause + " to pause the game, and " + pause + " again to carry on.",
        "The game is saved at every dawn. Survive the night to keep your progress.",
        "Each new building of a kind costs 12% more; losing one lowers the price.",
        "Every build button has a quick key that picks up its building at once.",
        "Walk with " + KeyBindings::WalkKeysText() + "; hold the left mouse button to shoot.",
        "Dawn heals every building and sets the enemies still standing on fire.",
        "Barracks keep a squad of soldiers that charge any enemy coming near their post.",
    };
}

void MenuScene::Build(const MenuSceneSettings& settings) {
    Backdrop();

    // Comes before the interface, whose builders fill in its fields.
    auto& manager = GameObject::Create("MenuManager").AddComponent<MenuManager>();
    manager.socialPageUrl = settings.socialPageUrl;
    manager.showInterstitialAd = [] {
        // The ad manager is looked up when an ad is due; without one the callback does nothing.
        if (AdManager* ads = AdManager::instance()) ads->ShowInterstitialAd();
    };

    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<ui::RectTransform>();
    canvasObject.AddComponent<ui::Canvas>();
    Transform& canvas = canvasObject.transform();
    Title(canvas);
    MenuPanel(manager, canvas);
    TipStrip(manager, canvas);
    std::string version = "v";
    version += engine::OS::AppVersion();  // GCC 12 at -O3 wrongly warns about "v" + string
    Label(UiObject("Version", canvas, {1, 0}, {-70, 16}, {120, 24}), version, 16, Color{1, 1, 1, 0.4f}, false,
          ui::TextAnchor::MiddleRight);
    LoadScreen(manager, canvas);
    HudOptions::Build();
}

MenuSceneSettings MenuSceneSettings::Load(const SettingsFile& file) {
    // One row per text setting: its key in the file, kSocialPageEnv and the field to fill. The
    // array's size is written out, so a new row needs a higher count.
    static constexpr std::array<SettingsFile::Text<MenuSceneSettings>, 1> kTexts{{
        {"social_page_url", kSocialPageEnv, &MenuSceneSettings::socialPageUrl},
    }};
    MenuSceneSettings settings;
    file.ReadTexts<MenuSceneSettings>(settings, "menu", kTexts, "Menu settings");
    return settings;
}
