#pragma once
// A real HTTP server on 127.0.0.1 for the client's tests. Besides plain echo
// routes it has held routes ("/held/<n>") that answer only when the test
// releases them, so that tests decide the order in which answers arrive.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace nktest {

class LocalServer {
public:
    LocalServer() {
        // The default pool is small: held requests must not starve the rest.
        server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
        // Answers leave in two writes; without this Nagle holds the second one back.
        server_.set_tcp_nodelay(true);
        // Stopping waits for idle kept-alive connections to time out.
        server_.set_keep_alive_timeout(1);
        AddRoutes();
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LocalServer() {
        ReleaseAll();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    int HeldArrivals() {
        std::lock_guard lock(mutex_);
        return arrivals_;
    }

    void Release(int id) {
        std::lock_guard lock(mutex_);
        released_.insert(id);
        changed_.notify_all();
    }

    // Lets every held request answer, now and later; Reset() ends that.
    void ReleaseAll() {
        std::lock_guard lock(mutex_);
        releaseAll_ = true;
        changed_.notify_all();
    }

    void Reset() {
        std::lock_guard lock(mutex_);
        arrivals_ = 0;
        released_.clear();
        releaseAll_ = false;
    }

private:
    void AddRoutes() {
        server_.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_header("X-Saw-Accept-Encoding", req.has_header("Accept-Encoding") ? "yes" : "no");
            res.set_content(req.get_header_value("X-Token"), "text/plain");
        });
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + "\n" + req.get_header_value("Content-Type") + "\n" + req.body, "text/plain");
        };
        server_.Get("/echo", echo);
        server_.Post("/echo", echo);
        server_.Put("/echo", echo);
        server_.Delete("/echo", echo);
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            std::string out = req.get_header_value("Content-Type") + "\n";
            for (const auto& [key, value] : req.params) out += key + "=" + value + "\n";
            res.set_content(out, "text/plain");
        });
        server_.Post("/upload", [](const httplib::Request& req, httplib::Response& res) {
            std::string out;
            for (const auto& [key, part] : req.files)
                out += key + "|" + part.filename + "|" + part.content_type + "|" + part.content + "\n";
            res.set_content(out, "text/plain");
        });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            // 204 and 304 never carry a body; sending one would corrupt the next answer.
            if (res.status != 204 && res.status != 304) res.set_content("status body " + req.matches[1].str(), "text/plain");
        });
        server_.Get("/gzip", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(std::string("\x1f\x8b not inflated by the client", 30), "application/octet-stream");
        });
        server_.Get(R"(/held/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            const int id = std::stoi(req.matches[1]);
            std::unique_lock lock(mutex_);
            ++arrivals_;
            changed_.notify_all();
            changed_.wait_for(lock, std::chrono::seconds(20), [&] { return releaseAll_ || released_.count(id) > 0; });
            res.set_content(std::to_string(id), "text/plain");
        });
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrivals_ = 0;
    std::set<int> released_;
    bool releaseAll_ = false;
};

}  // namespace nktest
