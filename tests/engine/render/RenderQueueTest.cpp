#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace engine;

namespace {

struct Entry {
    const char* name;
    int layer;
    int order;
    bool line = false;
    bool active = true;
};

std::vector<std::string> DrawOrder(const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        GameObject& go = GameObject::Create(e.name);
        if (e.line) {
            auto& l = go.AddComponent<LineRenderer>();
            l.sortingLayer = e.layer;
            l.sortingOrder = e.order;
        } else {
            auto& s = go.AddComponent<SpriteRenderer>();
            s.sortingLayer = e.layer;
            s.sortingOrder = e.order;
        }
        go.SetActive(e.active);
    }
    std::vector<std::string> names;
    for (const WorldDrawable& d : RenderQueue::Collect(Application::Current().liveComponents())) {
        names.push_back(d.sprite ? d.sprite->gameObject().name : d.line->gameObject().name);
    }
    return names;
}

struct SortCase {
    const char* what;
    std::vector<Entry> entries;
    std::vector<std::string> expected;
};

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
        SortCase{"lines sort among sprites", {{"beam", 1, 5, true}, {"tower", 1, 2}, {"tile", 0, 0}},
                 {"tile", "tower", "beam"}},
        SortCase{"switched-off objects are not drawn", {{"shown", 0, 0}, {"hidden", 0, 1, false, false}}, {"shown"}}));

}  // namespace
