#pragma once
// The state the sandbox's endpoints share: the deployment settings both
// servers check calls against, the orders, the scripted faults, the journal
// of calls, and the address the pages are served at.
#include <string>

#include "sandbox/FaultPlan.hpp"
#include "sandbox/OrderBook.hpp"
#include "sandbox/ReplayGuard.hpp"
#include "sandbox/RequestJournal.hpp"
#include "framework/PaymentSettings.hpp"

namespace sandbox {

struct SandboxContext {
    PaymentSettings settings;
    OrderBook orders;
    FaultPlan faults;
    RequestJournal journal;
    ReplayGuard replays;
    // "http://127.0.0.1:PORT"; fixed before the first call is served.
    std::string baseUrl;
};

}  // namespace sandbox
