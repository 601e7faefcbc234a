#pragma once
// Plugs the HTTP client into the frame loop: answers land after input and
// before Update, together with the other I/O of the frame.
#include "engine/core/System.hpp"

namespace engine {

class HttpSystem : public System {
public:
    static constexpr int kOrder = 200;  // after physics and UI events, before Update
    int order() const override { return kOrder; }
    void BeforeUpdate() override;

    // Makes the current application (if any) poll the client every frame.
    // Called whenever an exchange is sent, so nobody has to remember it.
    static void EnsureRegistered();
};

}  // namespace engine
