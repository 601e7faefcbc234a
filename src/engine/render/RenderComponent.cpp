/*
 * Gives each drawable a creation number and keeps it in the renderer's queue from enabling to
 * disabling; queue_ doubles as the joined flag, so a second enable or disable changes nothing.
 */
#include "engine/render/RenderComponent.hpp"

#include "engine/core/Application.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
namespace {

std::uint64_t g_created = 0;

}  // namespace

RenderComponent::RenderComponent() : creation_(++g_created) {}

RenderComponent::~RenderComponent() {
    if (queue_) queue_->Remove(*this);
}

void RenderComponent::OnEnable() {
    if (!queue_) Application::Current().GetSystem<Renderer>().queue().Add(*this);
}

void RenderComponent::OnReuse() { creation_ = ++g_created; }

void RenderComponent::OnDisable() {
    if (queue_) queue_->Remove(*this);
}

}  // namespace engine
