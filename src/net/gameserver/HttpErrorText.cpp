#include "net/gameserver/HttpErrorText.hpp"

std::string HttpErrorText::ToHTTPResponseErrorString(const engine::HttpResponse& answer) {
    return "Request Successfully, but server error. Status Code: " + std::to_string(answer.statusCode) + "-" +
           answer.reasonPhrase + ", Text: " + answer.Text();
}

// The transport's reason is the whole story here: a C++ failure carries no
// stack trace to append.
std::string HttpErrorText::ToRequestErrorString(const engine::HttpExchange& exchange) {
    const std::string& reason = exchange.errorText();
    return "result=" + std::string(engine::HttpExchangeStateName(exchange.state())) +
           ", error=" + (reason.empty() ? std::string("No Exception") : reason);
}
