#pragma once
// Starting a cpp-httplib server on an ephemeral 127.0.0.1 port in its own thread, for the host's
// API stand-in and the tests' servers. Returns the port once the server's loop runs (its `stop`
// is ignored before that), or -1 when no port could be bound or the loop ended at once. The
// server answers one request per connection, so that `stop` never waits on an idle socket.
#include <thread>

namespace httplib {
class Server;
}

namespace host {

int serveOnLoopback(httplib::Server& server, std::thread& thread);

}  // namespace host
