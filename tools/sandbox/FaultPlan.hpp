#pragma once
// Scripted misbehaviour for the clients' tests: the next N calls of an API
// path get an HTTP failure status, a given protocol code, no answer at all
// or a body that is not JSON, instead of being served.
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <httplib.h>

namespace sandbox {

struct Fault {
    enum class Kind { HttpStatus, Code, NeverAnswer, MalformedBody };
    Kind kind = Kind::HttpStatus;
    // The HTTP status, or the protocol code (the game server's `code`, the
    // pay center's `error.error_code` in a status 0 answer).
    int value = 0;

    static Fault Http(int status) { return {Kind::HttpStatus, status}; }
    static Fault Code(int code) { return {Kind::Code, code}; }
    static Fault NeverAnswer() { return {Kind::NeverAnswer, 0}; }
    static Fault MalformedBody() { return {Kind::MalformedBody, 0}; }
};

class FaultPlan {
public:
    // api: the path as the clients name it ("charge/create/", "payments/paypal").
    void Inject(std::string api, Fault fault, int times);
    void Clear();
    // The fault for this call, counting it off; nothing when the call is to be served.
    std::optional<Fault> Take(std::string_view api);

    // Writes the faults every API answers alike; false for Code, whose
    // answer depends on the protocol.
    bool AnswerCommon(const Fault& fault, httplib::Response& res);

    // Lets every held call go (they answer with an empty 503) and holds no more.
    void ReleaseHeld();
    void Rearm();

private:
    struct Planned {
        Fault fault;
        int remaining = 0;
    };

    void Hold();

    std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, Planned, std::less<>> planned_;
    bool releasing_ = false;
};

}  // namespace sandbox
