/*
 * Hands out planned faults per API name and turns them into HTTP answers. Inject sets a plan, Take
 * uses up one fault from it, and AnswerCommon either writes the response or returns false to leave
 * the answer to its caller. One mutex guards both the plans and the flag that Hold waits on.
 */
#include "sandbox/FaultPlan.hpp"

namespace sandbox {

void FaultPlan::Inject(std::string api, Fault fault, int times) {
    std::lock_guard lock(mutex_);
    if (times <= 0) {
        planned_.erase(api);
        return;
    }
    // Replaces an earlier plan for the same name instead of adding to it. With times 2, Take
    // returns the fault twice and then nullopt.
    planned_[std::move(api)] = Planned{fault, times};
}

void FaultPlan::Clear() {
    std::lock_guard lock(mutex_);
    planned_.clear();
}

std::optional<Fault> FaultPlan::Take(std::string_view api) {
    std::lock_guard lock(mutex_);
    auto it = planned_.find(api);
    if (it == planned_.end()) return std::nullopt;
    Fault fault = it->second.fault;
    if (--it->second.remaining == 0) planned_.erase(it);
    return fault;
}

void FaultPlan::Hold() {
    std::unique_lock lock(mutex_);
    // The wait gives up the mutex, so other calls go on meanwhile. After ReleaseHeld, later calls
    // pass straight through until Rearm.
    released_.wait(lock, [this] { return releasing_; });
}

void FaultPlan::ReleaseHeld() {
    std::lock_guard lock(mutex_);
    releasing_ = true;
    released_.notify_all();
}

void FaultPlan::Rearm() {
    std::lock_guard lock(mutex_);
    releasing_ = false;
}

bool FaultPlan::AnswerCommon(const Fault& fault, httplib::Response& res) {
    switch (fault.kind) {
        case Fault::Kind::HttpStatus:
            res.status = fault.value;
            // These statuses never carry a body; one would corrupt the next answer on the connection.
            if (fault.value >= 200 && fault.value != 204 && fault.value != 304) {
                res.set_content("sandbox fault: HTTP " + std::to_string(fault.value), "text/plain");
            }
            return true;
        case Fault::Kind::MalformedBody:
            // The JSON breaks off inside an object, so a client's parser must fail on it.
            res.set_content(R"({"code":0,"status":1,"data":{"order_no":)", "application/json");
            return true;
        case Fault::Kind::NeverAnswer:
            Hold();
            res.status = 503;
            return true;
        case Fault::Kind::Code: return false;
    }
    return false;
}

}  // namespace sandbox
