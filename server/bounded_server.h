#pragma once

#include <cstddef>

#include <httplib.h>

#include "connection_limits.h"

namespace devserver {

class ConnectionQueue;

// The HTTP server with the limits of ConnectionLimits. A connection waiting for its next request is
// watched with all the others by one thread; a connection with a request being read or answered has a
// thread of its own. So clients that are slow or idle hold up only themselves, and every wait on a
// connection ends at its limit or when the server stops.
class BoundedServer : public httplib::Server {
 public:
  explicit BoundedServer(ConnectionLimits limits);
  ~BoundedServer() override;

  // Binds like the library's calls, with a listen queue long enough for a burst of connections.
  int BindToAnyPort(const char* host);
  bool BindToPort(const char* host, int port);

 private:
  // Called for each accepted connection: it joins the watched ones.
  bool process_and_close_socket(socket_t sock) override;
  // Answers the requests that have come on `sock`, then gives it back to be watched or closes it.
  void Serve(socket_t sock, std::size_t served);
  bool BodyTooLarge(const httplib::Request& request) const;
  void WidenListenQueue();

  ConnectionLimits limits_;
  int stopEvent_ = -1;                // readable once the server stops
  ConnectionQueue* queue_ = nullptr;  // while listening
};

}  // namespace devserver
