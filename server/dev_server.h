#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "connection_limits.h"

namespace devserver {

struct ServerOptions {
  std::filesystem::path dataDir;  // SQLite database and request keys
  int port = 0;                   // 0 picks a free loopback port
  std::string applicationId = "org.example.quobbeton";
  std::function<std::int64_t()>
      nowMs;                        // wall clock in ms since 1970; empty = system clock (tests speed time up)
  std::filesystem::path assetsDir;  // holds server/economy.json; empty = the assets next to the program
  std::function<void(const std::string&)> log;  // one line per request; empty = silent
  // Told how many requests a Hold fault begins to keep waiting (1 as each arrives) or lets go (minus all
  // of them, before ReleaseHeld returns), so that a caller that waits for its requests can leave those.
  std::function<void(int)> held;
  // A damaged file of the data folder that was set aside and made anew; empty = standard error.
  std::function<void(const std::string&)> warn;
  // How long a request waits while another server on the same data folder holds the player file. Requests
  // hold it for milliseconds; this is far beyond any of them and within the game's patience.
  std::chrono::milliseconds databaseWait{5000};
  ConnectionLimits limits;
};

// Cipher values the game needs to talk to this server.
struct ClientCipher {
  std::string aesKey, iv, rsaPublicKey, signSeparator, digestSeparator;
};

// Ways to misbehave on purpose, so that tests can watch the game cope.
enum class FaultKind {
  None,
  Http500,             // HTTP 500 with a JSON body, nothing done
  HtmlPage,            // HTTP 200 with an HTML page, nothing done
  EmptyBody,           // HTTP 200 with no body, nothing done
  WrongTypes,          // done, but every value in "data" replaced by one of another kind
  Stall,               // waits `stall`, then answers as usual
  Hold,                // waits until ReleaseHeld() (or Stop), then answers as usual
  StallReply,          // done, then waits `stall` before the reply goes back
  LoseReply,           // done, then HTTP 500: the reply is lost on its way back
  Refusal,             // code 3 with the message kRefusal and "data" {}, nothing done
  RefusalWithoutData,  // the same with "data" null, as another backend may send it
};

// The message of a refusal made on purpose.
inline constexpr const char* kRefusal = "Refused on purpose";

struct Fault {
  FaultKind kind = FaultKind::None;
  std::string path;  // the endpoint it hits; empty = every endpoint
  int times = 1;     // requests it hits; -1 = until cleared
  std::chrono::milliseconds stall{0};
};

// The development server that stands in for the game's backend: the HTTP API in its envelope, on
// loopback only, on a thread of its own, with its players in an SQLite file of the data folder.
class DevServer {
 public:
  explicit DevServer(ServerOptions options);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Makes or reads the data folder, writes client-settings.json there and starts answering.
  // Returns the bound port; throws std::runtime_error.
  int Start();
  void Stop();

  ClientCipher Cipher() const;
  std::string BaseUrl() const;
  const std::string& ApplicationId() const;
  // The clock the server answers by, for a client that is to keep the same time.
  std::function<std::int64_t()> Clock() const;

  void SetFault(Fault fault);
  // Lets every request that a Hold fault keeps waiting go on, and ends the fault, so that a request that
  // has not yet arrived is not held either.
  void ReleaseHeld();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
