#pragma once
// How a running server request reaches the waiting overlay without the
// clients knowing the overlay: the overlay installs its two handlers when it
// is created, and a request with nobody installed shows nothing.
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

// What a request names for its overlay: the alternative parent wins over the
// wait name; without either the request shows nothing.
struct WaitTarget {
    std::string_view name;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Transform> parentEx;
    std::string_view desc;
};

class RequestWait {
public:
    using Handler = void (*)(const WaitTarget& target);

    static void Install(Handler show, Handler hide) {
        show_ = show;
        hide_ = hide;
    }
    static void Show(const WaitTarget& target) {
        if (show_) show_(target);
    }
    static void Hide(const WaitTarget& target) {
        if (hide_) hide_(target);
    }

private:
    static inline Handler show_ = nullptr;
    static inline Handler hide_ = nullptr;
};
