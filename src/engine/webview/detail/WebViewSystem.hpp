#pragma once
// Plugs the web views into the frame loop: after the HTTP answers and before
// Update, the GTK main context runs (once the WebKit module is loaded), a view
// being made ahead gets its next piece of work, and every view's handlers run
// for what its page reported.
#include "engine/core/System.hpp"

namespace engine {

class WebViewSystem : public System {
public:
    static constexpr int kOrder = 210;  // after HttpSystem, before Update
    // The application ends: a module load under way is waited for.
    ~WebViewSystem() override;
    int order() const override { return kOrder; }
    void BeforeUpdate() override;

    // Makes the current application (if any) run this system every frame.
    // Called whenever a view is made or prepared.
    static void EnsureRegistered();
};

}  // namespace engine
