#include "host/LoopbackServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace host {

int serveOnLoopback(httplib::Server& server, std::thread& thread) {
    server.set_keep_alive_max_count(1);
    int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return -1;
    // The socket already listens, so clients may connect before the loop begins.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    thread = std::thread([&server, ended] {
        server.listen_after_bind();
        ended->store(true);
    });
    while (!server.is_running() && !ended->load()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    return ended->load() ? -1 : port;
}

}  // namespace host
