#pragma once
// A few pages on 127.0.0.1 for the real web view: plain pages, a missing one,
// a redirect, a page that asks to close its window, a page that answers
// only when the test lets it (so a load can be caught in flight), and pages
// that reach for addresses a checkout must not open.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace nktest {

class PageServer {
public:
    PageServer() {
        server_.new_task_queue = [] { return new httplib::ThreadPool(8); };
        server_.set_keep_alive_timeout(1);
        // One request a connection: stopping the server then waits for no idle one.
        server_.set_keep_alive_max_count(1);
        Page("/one", "one", "");
        Page("/two", "two", "");
        Page("/closer", "closer", "<script>setTimeout(function () { window.close(); }, 50);</script>");
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html><head><title>missing</title></head></html>", "text/html");
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/two"); });
        server_.Get("/redirect-to", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("to"));
        });
        // A window opened without the player's tap is WebKit's to block; the
        // test taps this link (a script the game runs counts as a tap).
        Page("/opens-window", "opener", "<a id='open' target='_blank' href='http://192.0.2.1/'>open</a>");
        Page("/frames-elsewhere", "framer", "<iframe src='http://192.0.2.1/'></iframe>");
        Page("/frames-data", "framer", "<iframe src='data:text/html,inside'></iframe>");
        Page("/goes-to-data", "mover", "<script>location.href = 'data:text/html,moved';</script>");
        Page("/frames-own", "framer", "<iframe src='/one'></iframe><iframe src='about:blank'></iframe>"
                                      "<iframe srcdoc='inside'></iframe>");
        server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++heldArrivals_;
            changed_.notify_all();
            changed_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
            res.set_content("<html><head><title>held</title></head></html>", "text/html");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~PageServer() {
        Release();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // The address without the scheme, host and port.
    std::string Path(const std::string& url) const {
        std::string base = Url("");
        return url.rfind(base, 0) == 0 ? url.substr(base.size()) : url;
    }

    int HeldArrivals() {
        std::lock_guard lock(mutex_);
        return heldArrivals_;
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    void Page(const std::string& path, const std::string& title, const std::string& body) {
        std::string html = "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
        server_.Get(path, [html](const httplib::Request&, httplib::Response& res) { res.set_content(html, "text/html"); });
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int heldArrivals_ = 0;
    bool released_ = false;
};

}  // namespace nktest
