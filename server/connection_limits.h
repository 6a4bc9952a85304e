#pragma once

#include <chrono>
#include <cstddef>

namespace devserver {

// What one client may take of the server.
struct ConnectionLimits {
  // A body declared longer than this is refused with 413 before any of it is read; a body of no declared
  // length is cut off there. The game's largest request is a few kilobytes.
  std::size_t maxBodyBytes = std::size_t{1} << 20;
  // From the first byte of a request to its last: a client that sends a little now and then cannot hold
  // its connection open for longer than this.
  std::chrono::milliseconds requestDeadline{10000};
  // An open connection with no request on it is closed after this.
  std::chrono::milliseconds idleTimeout{5000};
  // Connections served at once, each on a thread of its own; more wait for one to end.
  int maxConnections = 1024;
};

}  // namespace devserver
