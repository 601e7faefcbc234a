#pragma once
// The world's drawables in drawing order: by sorting layer, then by order in
// the layer, then by creation, so equal keys never flicker between frames.
// Render components add and remove themselves (see RenderComponent); the
// root world-space canvases are handed in each frame by the UI draw list.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class RenderComponent;
struct Life;
namespace ui {
class Canvas;
}

struct WorldDrawable {
    int layer = 0;
    int order = 0;
    // Creation, on one scale for components and canvases (see CanvasSequence).
    std::uint64_t sequence = 0;
    std::size_t tie = 0;
    // Exactly one is set. World-space canvases sort among the components.
    const RenderComponent* component = nullptr;
    const ui::Canvas* canvas = nullptr;
};

class RenderQueue {
public:
    RenderQueue() = default;
    ~RenderQueue();
    RenderQueue(const RenderQueue&) = delete;
    RenderQueue& operator=(const RenderQueue&) = delete;

    void Add(RenderComponent& component);
    void Remove(RenderComponent& component);
    std::size_t size() const { return members_.size(); }

    // The members and the given canvases, sorted. `live` is the application's
    // component list, read only for a canvas not seen the frame before. The
    // list is the queue's own and holds until the next call, which reuses its
    // room: a steady frame sorts without touching the heap.
    const std::vector<WorldDrawable>& Sorted(const std::vector<const ui::Canvas*>& canvases,
                                             const std::vector<Component*>& live);
    static void Sort(std::vector<WorldDrawable>& drawables);

private:
    struct CanvasPlace {
        const ui::Canvas* canvas = nullptr;
        std::shared_ptr<Life> life;
        std::uint64_t sequence = 0;
        std::size_t tie = 0;
        std::uint64_t seenInCall = 0;  // a canvas missing from a call is forgotten
    };
    CanvasPlace PlaceOf(const ui::Canvas& canvas, const std::vector<Component*>& live) const;

    std::vector<RenderComponent*> members_;
    // By canvas address. Canvases shown and hidden (a bar over a unit) come
    // and go every few frames: a forgotten one's room serves the next.
    std::vector<CanvasPlace> canvasPlaces_;
    std::uint64_t calls_ = 0;
    std::vector<WorldDrawable> sorted_;
};

}  // namespace engine
