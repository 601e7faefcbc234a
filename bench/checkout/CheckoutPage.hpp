#pragma once
// The page both checkout programs load: the sandbox's checkout page as a
// player sees it (heading, order line, amount, Pay and Cancel), served from
// 127.0.0.1 on a thread of its own, so that the page costs both sides the same.
#include <httplib.h>

#include <string>
#include <thread>

namespace bench_checkout {

// Where the page lies in the 1280x720 game window: below the toolbar.
inline constexpr int kPageX = 0, kPageY = 60, kPageWidth = 1280, kPageHeight = 660;
inline constexpr double kFramePeriod = 1.0 / 60.0;

inline constexpr const char* kPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
    "<title>Checkout</title><style>body{font-family:sans-serif;margin:2em;}"
    "button{font-size:1.2em;margin:0.5em;padding:0.4em 1.6em;}</style></head><body>"
    "<h1>Nightkeep sandbox checkout</h1><p>Order <b id=\"order\">bench_1</b> &middot; paypal &middot; pack 1</p>"
    "<p id=\"amount\">5.00 USD</p><p id=\"helper\"></p>"
    "<form method=\"post\" action=\"/sandbox/pay/bench_1/pay\"><button id=\"pay\" type=\"submit\">Pay</button></form>"
    "<form method=\"post\" action=\"/sandbox/pay/bench_1/cancel\"><button id=\"cancel\" type=\"submit\">Cancel</button>"
    "</form></body></html>";

class PageServer {
public:
    PageServer() {
        server_.Get("/sandbox/pay/bench_1", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kPage, "text/html; charset=utf-8");
        });
        // Bound and listening from here: a connection waits for the thread to take it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~PageServer() {
        server_.stop();
        thread_.join();
    }
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/sandbox/pay/bench_1"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace bench_checkout
