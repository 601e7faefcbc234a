/*
 * Checks in which order the renderer's queue hands out sprites, lines and world canvases, and
 * which of them it holds at a given moment. The table-driven part turns entries into real game
 * objects through DrawOrder and compares the names that Sorted returns with the expected list. The
 * other tests follow the queue while components are disabled, destroyed or taken from a prefab
 * pool. All of them need a live Application, since objects and the Renderer are reached through
 * the current one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"

using namespace engine;

namespace {

// The cases fill this by position, so the field order matters. Omitted trailing fields mean an
// active sprite that is never switched off.
struct Entry {
    const char* name;
    int layer;
    int order;
    enum Kind { Sprite, Line, WorldCanvas } kind = Sprite;
    bool active = true;
    bool switchedBackOn = false;  // disabled after creation, enabled again later
};

// Works for any component with sortingLayer and sortingOrder, which lets sprites, lines and
// canvases share the same keys.
template <class T>
T& Keyed(GameObject& go, const Entry& e) {
    auto& c = go.AddComponent<T>();
    c.sortingLayer = e.layer;
    c.sortingOrder = e.order;
    return c;
}

// Objects are created in list order, which makes the position in the list the tie-breaker that the
// cases test.
std::vector<std::string> DrawOrder(const std::vector<Entry>& entries) {
    std::vector<const ui::Canvas*> canvases;
    std::vector<Component*> reenable;
    for (const Entry& e : entries) {
        GameObject& go = GameObject::Create(e.name);
        Component* made = nullptr;
        // made stays null for a canvas, so switchedBackOn may be set only on sprite and line
        // entries.
        switch (e.kind) {
            case Entry::Sprite: made = &Keyed<SpriteRenderer>(go, e); break;
            case Entry::Line: made = &Keyed<LineRenderer>(go, e); break;
            case Entry::WorldCanvas: {
                auto& canvas = Keyed<ui::Canvas>(go, e);
                canvas.renderMode = ui::RenderMode::WorldSpace;
                canvases.push_back(&canvas);
                break;
            }
        }
        go.SetActive(e.active);
        if (e.switchedBackOn) {
            made->SetEnabled(false);
            reenable.push_back(made);
        }
    }
    // Switching back on waits until every object exists. A queue that broke ties by the time of
    // enabling would then put "first" after "second" and fail the case.
    for (Component* c : reenable) c->SetEnabled(true);
    std::vector<std::string> names;
    auto& queue = Application::Current().GetSystem<Renderer>().queue();
    // Canvases are passed in separately, and Sorted has to merge them with the queued components.
    for (const WorldDrawable& d : queue.Sorted(canvases, Application::Current().liveComponents())) {
        // A null component marks the entry as a canvas, so the name comes from the other pointer.
        names.push_back(d.component ? d.component->gameObject().name : d.canvas->gameObject().name);
    }
    return names;
}

struct SortCase {
    const char* what;
    std::vector<Entry> entries;
    std::vector<std::string> expected;
};

// The application is a member so that it exists before DrawOrder runs and each case starts with a
// fresh queue.
class RenderQueueSort : public ::testing::TestWithParam<SortCase> {
protected:
    Application app;
};

TEST_P(RenderQueueSort, DrawsByLayerThenOrderThenCreation) {
    EXPECT_EQ(DrawOrder(GetParam().entries), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderQueueSort,
    ::testing::Values(
        SortCase{"the layer wins over the order",
                 {{"top", 2, -5}, {"ground", 0, 9}, {"units", 1, 0}},
                 {"ground", "units", "top"}},
        SortCase{"the order sorts within a layer, negative first",
                 {{"b", 0, 3}, {"a", 0, -1}, {"c", 0, 10}},
                 {"a", "b", "c"}},
        SortCase{"equal keys keep their creation order", {{"first", 1, 1}, {"second", 1, 1}, {"third", 1, 1}},
                 {"first", "second", "third"}},
        SortCase{"lines sort among sprites", {{"beam", 1, 5, Entry::Line}, {"tower", 1, 2}, {"tile", 0, 0}},
                 {"tile", "tower", "beam"}},
        SortCase{"a world canvas keeps its creation place among equal keys",
                 {{"ring", 2, 0, Entry::Line}, {"bar", 2, 0, Entry::WorldCanvas}, {"icon", 2, 0}, {"early", 1, 0}},
                 {"early", "ring", "bar", "icon"}},
        SortCase{"a canvas made before any drawable comes first",
                 {{"bar", 0, 0, Entry::WorldCanvas}, {"tile", 0, 0}}, {"bar", "tile"}},
        SortCase{"switching a sprite off and on keeps its creation place",
                 {{"first", 0, 0, Entry::Sprite, true, true}, {"second", 0, 0}}, {"first", "second"}},
        SortCase{"switched-off objects are not drawn",
                 {{"shown", 0, 0}, {"hidden", 0, 1, Entry::Sprite, false}, {"line off", 0, 2, Entry::Line, false}},
                 {"shown"}}));

// Removed and disabled components leave the queue at once, whatever order they go in.
TEST(RenderQueueMembers, FollowEnableDisableAndRemoval) {
    Application app;
    auto& queue = app.GetSystem<Renderer>().queue();
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 4; ++i) sprites.push_back(&GameObject::Create("s").AddComponent<SpriteRenderer>());
    EXPECT_EQ(queue.size(), 4u);
    sprites[0]->SetEnabled(false);
    Destroy(sprites[2]->gameObject());
    // One frame passes before the destroyed sprite is counted out: 4 minus one disabled and one
    // destroyed leaves 2. The deactivation below is checked without a step.
    app.Step(1.0f / 60);
    EXPECT_EQ(queue.size(), 2u);
    sprites[3]->gameObject().SetActive(false);
    EXPECT_EQ(queue.size(), 1u);
    // Sprites 0 and 3 return after sprite 1 has stayed in throughout, yet the expected order is
    // still 0, 1, 3. The pointer in slot 2 is not used again after its object is destroyed.
    sprites[0]->SetEnabled(true);
    sprites[3]->gameObject().SetActive(true);
    std::vector<const Component*> drawn;
    for (const WorldDrawable& d : queue.Sorted({}, app.liveComponents())) drawn.push_back(d.component);
    EXPECT_EQ(drawn, (std::vector<const Component*>{sprites[0], sprites[1], sprites[3]}));
}

}  // namespace

// A pooled object keeps its component, so both the tint and the place among equal keys must be
// renewed when it is handed out again.
TEST(RenderQueueReuse, AReusedSpriteHasItsTemplatesTintAndTiesAsANewOne) {
    Application app;
    Prefab::RegisterPooled("Puff", [](GameObject& root) {
        auto& sprite = root.AddComponent<SpriteRenderer>();
        sprite.color = Color(1, 0, 0, 1);
    });
    GameObject& puff = Prefab::Instantiate("Puff");
    app.Step(1.0f / 60);
    puff.GetComponent<SpriteRenderer>()->color = Color::Clear();  // faded out
    Destroy(puff);
    app.Step(1.0f / 60);
    // This sprite is made between the two uses of the puff. It must therefore draw first, although
    // the puff's component was created earlier.
    GameObject::Create("made meanwhile").AddComponent<SpriteRenderer>();

    GameObject& again = Prefab::Instantiate("Puff");
    // The equal address shows that the pool really gave back the old object; a new one would make
    // the checks below pass for the wrong reason.
    ASSERT_EQ(&again, &puff);
    EXPECT_EQ(again.GetComponent<SpriteRenderer>()->color, Color(1, 0, 0, 1));
    std::vector<std::string> names;
    for (const WorldDrawable& d : app.GetSystem<Renderer>().queue().Sorted({}, app.liveComponents()))
        names.push_back(d.component->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"made meanwhile", "Puff"}));
}
