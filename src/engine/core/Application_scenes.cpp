/*
 * Keeps scene builders by build index and swaps the active scene for another. A request made
 * inside a frame, or with an operation to report to, waits in a queue that ProcessSceneLoad works
 * through; others load at once. Loading removes the old scene's roots before the new builder runs.
 */
#include "engine/core/detail/Application_parts.hpp"

namespace engine {

void Application::RegisterScene(int buildIndex, std::string name, SceneManager::Builder builder) {
    sceneBuilders_[buildIndex] = {std::move(name), std::move(builder)};
}

int Application::SceneIndexOf(std::string_view name) const {
    for (const auto& [index, entry] : sceneBuilders_)
        if (entry.first == name) return index;
    return -1;
}

void Application::RequestSceneLoad(int buildIndex, std::shared_ptr<AsyncOperation> op) {
    if (!sceneBuilders_.contains(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not registered");
        return;
    }
    if (!inFrame_ && !op) return LoadSceneNow(buildIndex);
    int frames = op ? 1 : 0;
    pendingLoads_.push_back({buildIndex, std::move(op), frames});
}

void Application::ProcessSceneLoad() {
    if (pendingLoads_.empty()) return;
    std::vector<PendingLoad> still;
    std::vector<PendingLoad> ready;
    for (auto& load : pendingLoads_) {
        // With an operation framesLeft starts at 1: the first pass reports 0.9, the second loads.
        // Without one it starts at 0 and loads on the first pass.
        if (load.framesLeft-- > 0) {
            if (load.op) load.op->progress_ = 0.9f;
            still.push_back(load);
        } else {
            ready.push_back(load);
        }
    }
    // Stored before loading, so that a request queued by a builder is not overwritten.
    pendingLoads_ = std::move(still);
    for (auto& load : ready) {
        LoadSceneNow(load.buildIndex);
        if (load.op) {
            load.op->progress_ = 1;
            load.op->done_ = true;
        }
    }
}

void Application::DestroyRoots(const std::function<bool(GameObject&)>& which) {
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (!go->transform().parent() && which(*go)) roots.push_back(go.get());
    bool wasInFrame = std::exchange(inFrame_, true);
    for (GameObject* go : roots) MarkDestroy(*go);
    inFrame_ = wasInFrame;
    RemovePending();
}

void Application::LoadSceneNow(int buildIndex) {
    // Compares against the old scene, so it must precede the replacement of activeScene_; roots
    // belonging to another scene stay.
    DestroyRoots([this](GameObject& go) { return &go.scene() == activeScene_.get(); });
    FreeAllKept();
    const auto& [name, builder] = sceneBuilders_.at(buildIndex);
    activeScene_ = std::make_unique<Scene>(name, buildIndex);
    ConstructionScope scope(*this);
    builder();
}

}  // namespace engine
