/*
 * Gives tests a common record of what happened and in which order: components append to one list
 * the test owns, and two helpers look up the place or the number of an entry.
 */
#pragma once
// A component that writes every lifecycle hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    explicit Recorder(Journal& journal, std::string label = {}) : journal_(&journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // With the label "root" an Awake is noted as "root.Awake"; with an empty label it is just
    // "Awake".
    void Note(const char* hook) { journal_->push_back(label_.empty() ? hook : label_ + "." + hook); }
    // Not owned; it must outlive the component, including its OnDestroy.
    Journal* journal_;
    std::string label_;
};

// Finds the first match, so repeated entries give the earliest place; an absent entry gives -1.
inline int IndexOf(const Journal& j, const std::string& entry) {
    for (std::size_t i = 0; i < j.size(); ++i)
        if (j[i] == entry) return static_cast<int>(i);
    return -1;
}

inline int CountOf(const Journal& j, const std::string& entry) {
    int n = 0;
    for (const auto& e : j) n += e == entry ? 1 : 0;
    return n;
}

}  // namespace testing_support
