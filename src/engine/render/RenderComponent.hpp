#pragma once
// Base of the components the renderer draws in the world. A render component
// joins the renderer's queue when it is enabled on an active object and leaves
// it when it is disabled, switched off or removed, so a frame walks only what
// is shown instead of every live component. A new kind of drawable derives
// from this class and implements Draw; a subclass that needs OnEnable or
// OnDisable calls this class's version too.
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.hpp"

namespace engine {

class RenderQueue;
class WorldPainter;

class RenderComponent : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    RenderComponent();
    ~RenderComponent() override;

    void OnEnable() override;
    void OnDisable() override;
    // A reused drawable ties as a new one would.
    void OnReuse() override;

    // Adds this component's shapes through the painter (window pixels).
    virtual void Draw(WorldPainter& painter) const = 0;

    // Rises with every render component made: ties in the draw order go to the older one.
    std::uint64_t creationNumber() const { return creation_; }

private:
    friend class RenderQueue;
    RenderQueue* queue_ = nullptr;
    std::size_t slot_ = 0;
    std::uint64_t creation_;
};

}  // namespace engine
