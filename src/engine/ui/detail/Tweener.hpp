#pragma once
// The system that advances every tween once per frame.
#include <memory>
#include <vector>

#include "engine/core/System.hpp"

namespace engine {
class Object;
}

namespace engine::ui {

struct TweenState;

class Tweener : public System {
public:
    static constexpr int kOrder = -90;  // after the UI events, before Update

    int order() const override { return kOrder; }
    void BeforeUpdate() override;

    void Add(std::shared_ptr<TweenState> tween);
    int StopAll(const Object& target);
    std::size_t runningCount() const { return tweens_.size(); }

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine::ui
