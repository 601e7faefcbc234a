// The event system keeps its raycast list between pointer tests. Each case
// changes the UI right after a test has filled the list, once in the middle
// of a frame and once between frames, and the hits must at once and after
// the next frame be those of a fresh walk of the draw list, at every point of
// a grid over the fixture.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "UiFixture.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RaycastList.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiDrawList.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// A button under a hidden popup, a list in a viewport with a mask (off), a
// nested canvas, a second, higher screen canvas held by a plain object, a
// label that takes no hits, an element with a child that reaches out of it,
// and a world canvas with a bar that would cover some points on the screen.
struct Scene {
    Canvas* screen;
    Image* button;
    Image* popup;
    Image* row;
    RectTransform* viewport;
    Image* badge;
    Canvas* nested;
    GameObject* group;
    Canvas* overlay;
    Image* overlayImage;
    Image* label;
    RectTransform* clipper;
    Canvas* world;
    Image* worldBar;
};

// A pointer test, so that what was made before it is settled before what follows.
void Read() { EventSystem::current().RaycastAll({}); }

// An element covered by an image, made with no parent.
Image& LooseImage(const std::string& name, Vec2 position, Vec2 size) {
    auto& go = engine::GameObject::Create(name);
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return go.AddComponent<Image>();
}

struct Case {
    std::string name;
    std::function<void(Scene&)> change;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RaycastListKept : public ui_test::UiTest {
protected:
    Scene Build() {
        Scene s{};
        s.screen = canvas;
        s.button = &ImageAt("button", *canvas, {0, 0}, {100, 100});
        s.popup = &ImageAt("popup", *canvas, {50, 50}, {150, 150});
        s.popup->gameObject().SetActive(false);
        s.viewport = &Element("viewport", *canvas, {200, 0}, {100, 100});
        s.viewport->gameObject().AddComponent<RectMask>().SetEnabled(false);
        s.row = &ImageAt("row", *s.viewport, {0, 50}, {100, 200});
        auto& holder = Element("holder", *canvas, {0, 200}, {200, 200});
        s.nested = &holder.gameObject().AddComponent<Canvas>();
        s.badge = &ImageAt("badge", holder, {20, 20}, {60, 60});
        s.group = &engine::GameObject::Create("group");
        s.overlay = &MakeCanvas("overlay", 5);
        s.overlay->transform().SetParent(&s.group->transform());
        s.overlayImage = &ImageAt("overlayImage", *s.overlay, {300, 300}, {100, 100});
        s.label = &ImageAt("label", *canvas, {320, 120}, {60, 60});
        s.label->raycastTarget = false;
        s.clipper = &Element("clipper", *canvas, {300, 0}, {100, 50});
        ImageAt("tall", *s.clipper, {0, 0}, {100, 100});
        s.world = &MakeCanvas("world");
        s.world->renderMode = RenderMode::WorldSpace;
        s.worldBar = &ImageAt("worldBar", *s.world, {100, 100}, {80, 20});
        return s;
    }

    static std::vector<Graphic*> Hits(Vec2 screen) {
        std::vector<Graphic*> out;
        for (const RaycastResult& r : EventSystem::current().RaycastAll(screen)) out.push_back(r.graphic);
        return out;
    }

    // The hit test as it was before the list was kept: the whole draw list,
    // walked afresh.
    static std::vector<Graphic*> Walked(Vec2 screen) {
        std::vector<UiDrawItem> items = UiDrawList::Collect();
        std::vector<Graphic*> out;
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (!it->canvas->isScreenSpace() || !it->graphic->raycastTarget) continue;
            if (!it->screenRect.Contains(screen) || (it->clipped && !it->screenClip.Contains(screen))) continue;
            out.push_back(it->graphic);
        }
        return out;
    }

    // Every 20 units over the fixture's 420 × 420 corner of the window.
    static std::vector<std::vector<Graphic*>> Grid(std::vector<Graphic*> (*test)(Vec2)) {
        std::vector<std::vector<Graphic*>> out;
        for (float x = 10; x < 420; x += 20)
            for (float y = 10; y < 420; y += 20) out.push_back(test(Px(x, y)));
        return out;
    }
};

class RaycastListChange : public RaycastListKept, public ::testing::WithParamInterface<std::tuple<Case, bool>> {};

// Runs a function once, in the middle of a frame.
class MidFrame : public Component {
public:
    std::function<void()> run;
    void Update() override {
        if (run) std::exchange(run, nullptr)();
    }
};

// A removal made in the middle of a frame waits for its end, so every case
// ends with a frame and the change must show by then.
TEST_P(RaycastListChange, SeesAChangeMadeAfterItWasFilled) {
    const auto& [c, sameFrame] = GetParam();
    Scene scene = Build();
    Step();
    std::vector<std::vector<Graphic*>> before;
    auto fillThenChange = [&] {
        before = Grid(Hits);
        ASSERT_EQ(before, Grid(Walked));
        c.change(scene);
        EXPECT_EQ(Grid(Hits), Grid(Walked));
    };
    if (sameFrame) {
        auto& probe = engine::GameObject::Create("probe").AddComponent<MidFrame>();
        probe.run = fillThenChange;
        Step();
        ASSERT_FALSE(before.empty()) << "the probe did not run";
    } else {
        fillThenChange();
        Step();
    }
    const auto after = Grid(Walked);
    EXPECT_NE(after, before) << "the case changes no hit";
    EXPECT_EQ(Grid(Hits), after);
}

const Case kChanges[] = {
    {"PopupShown", [](Scene& s) { s.popup->gameObject().SetActive(true); }},
    {"ButtonHidden", [](Scene& s) { s.button->gameObject().SetActive(false); }},
    {"ButtonDestroyed", [](Scene& s) { Destroy(s.button->gameObject()); }},
    {"GraphicDestroyed", [](Scene& s) { Destroy(*s.button); }},
    {"GraphicAdded", [](Scene& s) { s.viewport->gameObject().AddComponent<Text>(); }},
    {"GraphicDisabled", [](Scene& s) { s.button->SetEnabled(false); }},
    {"NoLongerATarget", [](Scene& s) { s.button->raycastTarget = false; }},
    // The list watches no rect that places no target; the label's new flag is what it must see.
    {"NonTargetMovedAndMadeATarget", [](Scene& s) {
         s.label->rectTransform()->anchoredPosition = {330, 200};
         s.label->raycastTarget = true;
     }},
    {"LabelMadeATargetWhileOffThenSwitchedOn", [](Scene& s) {
         s.label->SetEnabled(false);
         Read();
         s.label->raycastTarget = true;
         Read();
         s.label->SetEnabled(true);
     }},
    // A label that takes no hits is hidden and shown without a rebuild; one
    // made while it was hidden must still be seen turning into a target.
    {"LabelShownAfterARebuildThenMadeATarget", [](Scene& s) {
         s.label->gameObject().SetActive(false);
         Read();
         s.popup->gameObject().SetActive(true);
         Read();
         s.label->gameObject().SetActive(true);
         Read();
         s.label->raycastTarget = true;
     }},
    {"LabelMadeATargetWhileHiddenThenShown", [](Scene& s) {
         s.label->gameObject().SetActive(false);
         Read();
         s.label->raycastTarget = true;
         Read();
         s.label->gameObject().SetActive(true);
     }},
    {"LabelAddedToAPlacedElementThenMadeATarget", [](Scene& s) {
         Image& label = LooseImage("placed", {100, 300}, {60, 60});
         GameObject& placed = label.gameObject();
         placed.transform().SetParent(&s.screen->transform());
         Destroy(label);  // gone at once outside a frame
         Read();
         Image& added = placed.AddComponent<Image>();
         added.raycastTarget = false;
         Read();
         added.raycastTarget = true;
     }},
    {"WorldLabelMovedUnderTheScreenThenMadeATarget", [](Scene& s) {
         Image& label = LooseImage("worldLabel", {100, 300}, {60, 60});
         label.raycastTarget = false;
         label.transform().SetParent(&s.world->transform());
         Read();
         label.transform().SetParent(&s.screen->transform());
         Read();
         label.raycastTarget = true;
     }},
    {"RectMoved", [](Scene& s) { s.button->rectTransform()->anchoredPosition = {120, 120}; }},
    {"RectResized", [](Scene& s) { s.button->rectTransform()->sizeDelta = {40, 40}; }},
    {"AnchorsStretched", [](Scene& s) { s.button->rectTransform()->Stretch(); }},
    {"PivotMoved", [](Scene& s) { s.button->rectTransform()->pivot = {1, 1}; }},
    {"Scaled", [](Scene& s) { s.viewport->SetLocalScale({2, 2}); }},
    {"Reparented", [](Scene& s) { s.button->transform().SetParent(&s.viewport->transform()); }},
    {"RectTransformDestroyed", [](Scene& s) { Destroy(*s.viewport); }},
    {"SiblingsReordered", [](Scene& s) {
         s.popup->gameObject().SetActive(true);
         s.button->transform().SetAsLastSibling();
     }},
    {"MaskEnabled", [](Scene& s) { s.viewport->GetComponent<RectMask>()->SetEnabled(true); }},
    {"NestedCanvasMadeRoot", [](Scene& s) { s.nested->transform().SetParent(nullptr); }},
    {"CanvasOff", [](Scene& s) { s.overlay->SetEnabled(false); }},
    {"CanvasHolderHidden", [](Scene& s) { s.group->SetActive(false); }},
    {"CanvasHolderMovedIntoATree", [](Scene& s) { s.group->transform().SetParent(&s.viewport->transform()); }},
    {"CanvasResorted", [](Scene& s) {
         s.overlay->sortingOrder = -1;
         s.overlayImage->rectTransform()->anchoredPosition = {0, 0};
     }},
    {"CanvasResortedWhileOffThenSwitchedOn", [](Scene& s) {
         s.overlay->SetEnabled(false);
         Read();
         s.overlay->sortingOrder = -1;
         s.overlay->referenceResolution = {640, 360};
         Read();
         s.overlay->SetEnabled(true);
     }},
    {"CanvasMadeWorldSpace", [](Scene& s) { s.overlay->renderMode = RenderMode::WorldSpace; }},
    {"CanvasRescaled", [](Scene& s) { s.overlay->referenceResolution = {640, 360}; }},
    {"WindowResized", [](Scene&) { Screen::SetSize(640, 720); }},
    {"CanvasDestroyed", [](Scene& s) { Destroy(*s.overlay); }},
    {"MaskAdded", [](Scene& s) { s.clipper->gameObject().AddComponent<RectMask>(); }},
    {"WorldCanvasMadeScreenSpace", [](Scene& s) { s.world->renderMode = RenderMode::ScreenSpaceOverlay; }},
    {"BarMadeOnAWorldCanvasThenItMadeScreenSpace", [](Scene& s) {
         auto& bar = engine::GameObject::Create("bar", &s.world->transform());
         bar.AddComponent<RectTransform>().Stretch();
         bar.AddComponent<Image>();
         Read();
         s.world->renderMode = RenderMode::ScreenSpaceOverlay;
     }},
    {"ButtonMovedOntoAWorldCanvas", [](Scene& s) { s.button->transform().SetParent(&s.world->transform()); }},
    {"WorldBarMovedUnderAScreenCanvas", [](Scene& s) { s.worldBar->transform().SetParent(&s.screen->transform()); }},
    {"GraphicMadeBeforeItsParent", [](Scene& s) {
         Image& image = LooseImage("loose", {100, 300}, {60, 60});
         Read();
         image.transform().SetParent(&s.screen->transform());
     }},
    {"WorldCanvasMadeThenScreenSpace", [](Scene&) {
         auto& late = engine::GameObject::Create("late").AddComponent<Canvas>();
         late.renderMode = RenderMode::WorldSpace;
         LooseImage("lateBar", {100, 300}, {60, 60}).transform().SetParent(&late.transform());
         Read();
         late.renderMode = RenderMode::ScreenSpaceOverlay;
     }},
    // The canvas below the world one becomes a root.
    {"WorldCanvasRemovedFromAboveAScreenCanvas", [](Scene& s) {
         auto& inner = engine::GameObject::Create("inner", &s.world->transform());
         inner.AddComponent<RectTransform>().Stretch();
         inner.AddComponent<Canvas>();
         LooseImage("innerImage", {100, 300}, {60, 60}).transform().SetParent(&inner.transform());
         Read();
         Destroy(*s.world);
     }},
    {"CanvasAdded", [](Scene&) {
         auto& top = engine::GameObject::Create("top").AddComponent<Canvas>();
         auto& go = engine::GameObject::Create("cover", &top.transform());
         auto& rt = go.AddComponent<RectTransform>();
         rt.Stretch();
         go.AddComponent<Image>();
     }},
};

// Outside a frame a removal is carried out at once: the next read must not
// look at what was made and is gone already.
TEST_F(RaycastListKept, ForgetsWhatWasMadeAndRemovedBeforeARead) {
    Scene scene = Build();
    Step();
    const auto before = Grid(Hits);
    for (Component* parent : std::initializer_list<Component*>{scene.screen, scene.world}) {
        Image& image = LooseImage("brief", {100, 300}, {60, 60});
        image.transform().SetParent(&parent->transform());
        Destroy(image.gameObject());
    }
    EXPECT_EQ(Grid(Hits), before);
    EXPECT_EQ(Grid(Hits), Grid(Walked));
}

// Labels that take no hits, shown, hidden, switched and moved on the screen
// every frame (the night's damage figures), leave the list as it is.
TEST_F(RaycastListKept, KeepsItsListWhileLabelsThatTakeNoHitsComeAndGo) {
    Scene scene = Build();
    Step();
    const auto before = Grid(Hits);
    const std::uint64_t generation = RaycastList::generation();
    for (int frame = 0; frame < 3; ++frame) {
        scene.label->gameObject().SetActive(frame % 2 == 0);
        scene.label->SetEnabled(frame != 1);
        scene.label->rectTransform()->anchoredPosition = {300.0f + 10 * frame, 120};
        Step();
        EXPECT_EQ(Grid(Hits), before);
    }
    Text& made = engine::GameObject::Create("figure", &scene.screen->transform()).AddComponent<Text>();
    made.raycastTarget = false;
    Step();
    EXPECT_EQ(Grid(Hits), before);
    EXPECT_EQ(RaycastList::generation(), generation);
}

// A kept template taken back is placed without a hierarchy change being
// reported and without anything being made.
TEST_F(RaycastListKept, SeesAKeptTemplateTakenBackUnderTheScreen) {
    Prefab::RegisterPooled("Badge", [](GameObject& root) {
        auto& rt = root.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {100, 300};
        rt.sizeDelta = {60, 60};
        root.AddComponent<Image>();
    });
    Scene scene = Build();
    Destroy(Prefab::Instantiate("Badge", &scene.world->transform()));
    Step();
    const auto before = Grid(Hits);
    Prefab::Instantiate("Badge", &scene.screen->transform());
    const auto after = Grid(Walked);
    EXPECT_NE(after, before);
    EXPECT_EQ(Grid(Hits), after);
}

// A kept template with a canvas of its own: the event system must list the
// canvas again, once, when it is taken back.
TEST_F(RaycastListKept, SeesAKeptTemplateWithItsOwnCanvasTakenBack) {
    Prefab::RegisterPooled("Overlay", [](GameObject& root) {
        root.AddComponent<Canvas>().sortingOrder = 40;
        auto& badge = GameObject::Create("Badge", &root.transform());
        auto& rt = badge.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {100, 300};
        rt.sizeDelta = {60, 60};
        badge.AddComponent<Image>();
    });
    Build();
    Step();
    const auto without = Grid(Hits);
    const std::size_t canvases = EventSystem::current().ActiveCanvases().size();
    Destroy(Prefab::Instantiate("Overlay"));
    Step();
    EXPECT_EQ(Grid(Hits), without);  // a read while it is kept drops the canvas from the list
    Prefab::Instantiate("Overlay");
    Step();
    EXPECT_NE(Grid(Hits), without);
    EXPECT_EQ(Grid(Hits), Grid(Walked));
    EXPECT_EQ(EventSystem::current().ActiveCanvases().size(), canvases + 1);
}

INSTANTIATE_TEST_SUITE_P(Changes, RaycastListChange, ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::Bool()),
                         [](const auto& param) {
                             return std::get<0>(param.param).name + (std::get<1>(param.param) ? "_MidFrame" : "_BetweenFrames");
                         });

}  // namespace
