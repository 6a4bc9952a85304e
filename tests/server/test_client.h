#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "dev_server.h"

namespace servertest {

// A request as it goes on the wire, open to tampering before it is sent.
struct Sealed {
  std::string path;
  std::map<std::string, std::string> headers;
  std::string body;  // the "reqBody" value, empty for a request without keys
};

// What came back: the HTTP status and, when the body was JSON, the envelope.
struct Answer {
  int status = 0;
  nlohmann::json reply;  // discarded when the body is no JSON
  std::string body;
  int Code() const { return reply.is_object() ? reply.value("code", -1) : -1; }
  const nlohmann::json& Data() const { return reply.at("data"); }
};

// One device talking to the server the way the game does: keys as JSON under a per-request AES key,
// the key RSA-sealed in "reqTag", an MD5 digest in "reqID".
class TestClient {
 public:
  TestClient(const devserver::DevServer& server, std::string device);

  Sealed Seal(const std::string& path, const nlohmann::json& keys) const;
  Answer Send(const Sealed& sealed, bool get = false) const;
  Answer Post(const std::string& path, const nlohmann::json& keys = nlohmann::json::object()) const {
    return Send(Seal(path, keys));
  }
  Answer Get(const std::string& path) const { return Send(Seal(path, nlohmann::json::object()), true); }

  // Authenticates the device and keeps its token and user id; gives the reply's data.
  nlohmann::json Auth();

  const std::string& Device() const { return device_; }
  std::string token, uid = "0";
  // The random part of the sign (0 to 999), drawn anew for each request unless set.
  std::optional<int> nonce;

 private:
  std::string baseUrl_, applicationId_;
  devserver::ClientCipher cipher_;
  std::function<std::int64_t()> clock_;  // the server's, as a game shares its clock with its server
  std::string device_;
};

// The assets folder the server reads its economy from.
std::filesystem::path AssetsDir();

// A server on a fresh data folder with a clock the test moves.
struct ServerFixture {
  explicit ServerFixture(const std::filesystem::path& dataDir = {});
  ~ServerFixture();
  // Starts the server again, with `databaseWait` as its wait for the player file and `limits` on its clients.
  void Restart();
  void Advance(std::int64_t ms) { now += ms; }

  std::filesystem::path dataDir;
  std::shared_ptr<std::atomic<std::int64_t>> clock;
  std::atomic<std::int64_t>& now;
  std::unique_ptr<devserver::DevServer> server;
  bool ownsDir;
  std::chrono::milliseconds databaseWait = devserver::ServerOptions{}.databaseWait;
  devserver::ConnectionLimits limits;

  static constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
};

}  // namespace servertest
