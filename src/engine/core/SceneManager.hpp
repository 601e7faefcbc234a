#pragma once
// Scenes registered by build index and name. A load replaces the active scene
// at the end of the current frame (at once when no frame is running); objects
// kept with DontDestroyOnLoad survive it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Scene;

// The progress of an asynchronous scene load.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class Application;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    // The builder creates the scene's objects; their creation hooks run after
    // it returns, all of them before any Start.
    static void Register(int buildIndex, std::string name, Builder builder);
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    // Prepares the scene over the next frames and switches to it when ready.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
};

}  // namespace engine
