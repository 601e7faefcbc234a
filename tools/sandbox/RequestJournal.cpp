/*
 * Keeps the latest call overall, the latest per API path and a count per path, all under one
 * mutex. Record masks card data before storing, and the readers return copies that stay valid
 * after the lock is released.
 */
#include "sandbox/RequestJournal.hpp"

namespace sandbox {

void RequestJournal::MaskCardData(WireParams& params) {
    for (auto& [key, value] : params.entries()) {
        if (key == "card_number") {
            // Sixteen digits become twelve stars and the last four digits; a value of four
            // characters or fewer is starred completely.
            std::size_t shown = value.size() > 4 ? 4 : 0;
            value = std::string(value.size() - shown, '*') + value.substr(value.size() - shown);
        } else if (key == "cvc") {
            value = std::string(value.size(), '*');
        }
    }
}

void RequestJournal::Record(SeenRequest request) {
    MaskCardData(request.params);
    std::lock_guard lock(mutex_);
    ++counts_[request.api];
    // Copied here because the next line moves the request away.
    latest_ = request;
    last_[request.api] = std::move(request);
}

std::optional<SeenRequest> RequestJournal::Last(std::string_view api) const {
    std::lock_guard lock(mutex_);
    auto it = last_.find(api);
    if (it == last_.end()) return std::nullopt;
    return it->second;
}

std::optional<SeenRequest> RequestJournal::Last() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

int RequestJournal::Count(std::string_view api) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(api);
    return it == counts_.end() ? 0 : it->second;
}

void RequestJournal::Clear() {
    std::lock_guard lock(mutex_);
    last_.clear();
    counts_.clear();
    latest_.reset();
}

}  // namespace sandbox
