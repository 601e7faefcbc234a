#pragma once
// A loaded scene: a name and a build index. Objects point at their scene; the
// application owns them.
#include <string>

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

private:
    std::string name_;
    int buildIndex_;
};

}  // namespace engine
