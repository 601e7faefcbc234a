/*
 * Serves the HTML pages on which a test order is paid or cancelled. Register binds the routes, and
 * the order id captured from the address ties each request to the order book, which holds the
 * state. ShowPage renders the order with forms that post to Decide; Decide settles the order and
 * redirects to an end page whose address tells the outcome. The handlers capture this, so the
 * object must outlive the server's use of them.
 */
#include "sandbox/CheckoutPages.hpp"

#include "engine/core/Log.hpp"

namespace sandbox {

namespace {

// The single group becomes matches[1] in the handlers. An id holding any other character, such as
// a hyphen, matches no route, so Decide can put the id into the redirect address as it stands.
constexpr const char* kOrderPattern = "([A-Za-z0-9_]+)";

// Title and body go in unchanged, so callers must escape any order text first.
std::string Html(std::string_view title, std::string_view body) {
    std::string page =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width\"><title>";
    page.append(title).append(
        "</title><style>body{font-family:sans-serif;margin:2em;}"
        "button{font-size:1.2em;margin:0.5em;padding:0.4em 1.6em;}</style></head><body>");
    page.append(body).append("</body></html>");
    return page;
}

}  // namespace

std::string CheckoutPages::PagePath(std::string_view orderId) { return "/sandbox/pay/" + std::string(orderId); }

// Works in one pass over the input, so the ampersands it writes are not escaped again: a<b becomes
// a&lt;b. Both quote characters are covered, which lets the result stand inside attributes as well
// as text.
std::string CheckoutPages::EscapeHtml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

void CheckoutPages::Register(httplib::Server& server) {
    // httplib matches a pattern against the whole path, so the bare page route does not also catch
    // the addresses ending in /pay, /cancel or /helper.
    const std::string page = std::string("/sandbox/pay/") + kOrderPattern;
    server.Get(page, [this](const httplib::Request& req, httplib::Response& res) { ShowPage(req, res); });
    server.Post(page + "/pay", [this](const httplib::Request& req, httplib::Response& res) {
        Decide(req, res, OrderState::PaySuccess);
    });
    server.Post(page + "/cancel", [this](const httplib::Request& req, httplib::Response& res) {
        Decide(req, res, OrderState::PayCancel);
    });
    server.Post(page + "/helper", [this](const httplib::Request& req, httplib::Response& res) { HelperRan(req, res); });
    // The query is not part of the matched path, so the ?order= that Decide appends still reaches
    // these fixed routes.
    server.Get(std::string(kPaidMarker), [](const httplib::Request&, httplib::Response& res) { ShowEnd(res, true); });
    server.Get(std::string(kCancelledMarker),
               [](const httplib::Request&, httplib::Response& res) { ShowEnd(res, false); });
}

std::string CheckoutPages::PageText(const Order& order) {
    std::string id = EscapeHtml(order.id);
    std::string body = "<h1>Nightkeep sandbox checkout</h1><p>Order <b id=\"order\">" + id + "</b> &middot; " +
                       EscapeHtml(order.channel);
    // The pay center's launches carry no product id.
    if (order.charge_id > 0) body += " &middot; pack " + std::to_string(order.charge_id);
    body += "</p>";
    if (!order.amount.empty()) {
        body += "<p id=\"amount\">" + EscapeHtml(order.amount) + " " + EscapeHtml(order.currency) + "</p>";
    }
    // A settled order returns here with its state and no forms, so its page offers nothing more to
    // press.
    if (!OrderBook::IsOpen(order.state)) {
        return Html("Checkout",
                    body + "<p id=\"state\">This order is " + std::string(OrderStateName(order.state)) + ".</p>");
    }
    body += "<p id=\"helper\"></p>";
    body += "<form method=\"post\" action=\"" + PagePath(id) +
            "/pay\"><button id=\"pay\" type=\"submit\">Pay</button></form>";
    body += "<form method=\"post\" action=\"" + PagePath(id) +
            "/cancel\"><button id=\"cancel\" type=\"submit\">Cancel</button></form>";
    return Html("Checkout", body);
}

void CheckoutPages::ShowPage(const httplib::Request& req, httplib::Response& res) {
    std::optional<Order> order = orders_.Find(req.matches[1].str());
    if (!order) {
        res.status = 404;
        res.set_content(Html("Checkout", "<h1>No such order</h1>"), "text/html; charset=utf-8");
        return;
    }
    res.set_content(PageText(*order), "text/html; charset=utf-8");
}

// A decision on a settled order keeps the settled state and ends on the
// address that state calls for, so a second press cannot turn a cancelled
// order into a paid one.
void CheckoutPages::Decide(const httplib::Request& req, httplib::Response& res, OrderState decision) {
    std::string id = req.matches[1].str();
    // Settle returning false does not say why, so the lookup below separates an unknown order,
    // answered with 404, from one that is already settled.
    if (orders_.Settle(id, decision)) {
        engine::Log::Info("sandbox: order " + id + " " + std::string(OrderStateName(decision)) +
                          " on the checkout page");
    }
    std::optional<Order> order = orders_.Find(id);
    if (!order) {
        res.status = 404;
        res.set_content(Html("Checkout", "<h1>No such order</h1>"), "text/html; charset=utf-8");
        return;
    }
    // The stored state picks the address, not the button pressed. If Pay is pressed on a cancelled
    // order, Settle changes nothing, the state is still PayCancel and the browser lands on the
    // cancelled page.
    std::string_view marker = order->state == OrderState::PaySuccess ? kPaidMarker : kCancelledMarker;
    // Status 303 makes the browser fetch the end page with GET, so reloading it does not post the
    // decision again.
    res.set_redirect(std::string(marker) + "?order=" + id, 303);
}

void CheckoutPages::HelperRan(const httplib::Request& req, httplib::Response& res) {
    // 204 reports success without a body; an order the book cannot record the run for gets 404.
    res.status = orders_.RecordHelperRun(req.matches[1].str()) ? 204 : 404;
}

void CheckoutPages::ShowEnd(httplib::Response& res, bool paid) {
    std::string_view text = paid ? "Payment complete." : "Payment cancelled.";
    res.set_content(
        Html("Checkout", "<h1 id=\"result\">" + std::string(text) + "</h1><p>You can return to the game.</p>"),
        "text/html; charset=utf-8");
}

}  // namespace sandbox
