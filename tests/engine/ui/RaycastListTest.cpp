// The event system keeps its raycast list between pointer tests. Each case
// changes the UI right after a test has filled the list, once in the middle
// of a frame and once between frames, and the hits must at once and after
// the next frame be those of a fresh walk of the draw list, at every point of
// a grid over the fixture.
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "UiFixture.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiDrawList.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// A button under a hidden popup, a list in a viewport with a mask (off), a
// nested canvas, a second, higher screen canvas held by a plain object, and
// a label that takes no hits.
struct Scene {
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
};

struct Case {
    std::string name;
    std::function<void(Scene&)> change;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RaycastListChange : public ui_test::UiTest, public ::testing::WithParamInterface<std::tuple<Case, bool>> {
protected:
    Scene Build() {
        Scene s{};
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
    {"CanvasMadeWorldSpace", [](Scene& s) { s.overlay->renderMode = RenderMode::WorldSpace; }},
    {"CanvasRescaled", [](Scene& s) { s.overlay->referenceResolution = {640, 360}; }},
    {"WindowResized", [](Scene&) { Screen::SetSize(640, 720); }},
    {"CanvasAdded", [](Scene&) {
         auto& top = engine::GameObject::Create("top").AddComponent<Canvas>();
         auto& go = engine::GameObject::Create("cover", &top.transform());
         auto& rt = go.AddComponent<RectTransform>();
         rt.Stretch();
         go.AddComponent<Image>();
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, RaycastListChange, ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::Bool()),
                         [](const auto& param) {
                             return std::get<0>(param.param).name + (std::get<1>(param.param) ? "_MidFrame" : "_BetweenFrames");
                         });

}  // namespace
