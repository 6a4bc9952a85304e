/*
 * Plays the encrypted client protocol against a server object and manages that server's lifetime.
 * Seal turns a JSON object into headers and an encrypted body, Send puts them on the wire and
 * parses what returns, and Auth stores the token and uid that later Seal calls put into header and
 * signature. Cipher and clock come from the server at construction, so a signature's time follows
 * the clock the test moves. The fixture supplies the data folder, that clock and the restart.
 */
#include "test_client.h"

#include <random>
#include <stdexcept>

#include <httplib.h>

#include "client_kit/kv_security.h"

namespace servertest {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Percent-encodes bytes outside the unreserved set: '/' is 0x2F, so the high half 2 and low half
// 15 give "%2F". A '+' must not stay bare, since form decoding reads it as a space. The unsigned
// char keeps bytes above 127 valid for isalnum and the table index.
std::string FormEscape(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

fs::path FreshDir() {
  static std::atomic<int> counter{0};
  fs::path dir = fs::temp_directory_path() /
                 ("quobbeton-server-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(dir);
  return dir;
}

}  // namespace

fs::path AssetsDir() {
  // The test program sits in bin/ beside the assets link, as the server does.
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
}

TestClient::TestClient(const devserver::DevServer& server, std::string device)
    : baseUrl_(server.BaseUrl()),
      applicationId_(server.ApplicationId()),
      cipher_(server.Cipher()),
      clock_(server.Clock()),
      device_(std::move(device)) {}

Sealed TestClient::Seal(const std::string& path, const json& keys) const {
  Sealed s{path, {}, ""};
  s.headers["token"] = token;
  s.headers["platform"] = "2";
  s.headers["rcs"] = *KvSecurity::AESEncrypt(applicationId_, cipher_.aesKey, cipher_.iv);
  // Without keys there is nothing to encrypt, so reqTag, reqID and body stay absent.
  if (keys.empty()) return s;
  static std::mt19937 random{std::random_device{}()};
  const std::string text = keys.dump();
  const std::string plainSign = applicationId_ + cipher_.signSeparator + uid + cipher_.signSeparator +
                                std::to_string(clock_() / 1000) + cipher_.signSeparator +
                                std::to_string(nonce ? *nonce : static_cast<int>(random() % 1000));
  const std::string sign = *KvSecurity::AESEncrypt(plainSign, cipher_.aesKey, cipher_.iv);
  // The tail of the encrypted sign is the body's AES key, so whoever opens reqTag can derive it.
  const std::string requestKey = sign.substr(sign.size() - 16);
  s.headers["reqTag"] = *KvSecurity::RSAEncrypt(sign, cipher_.rsaPublicKey);
  s.body = *KvSecurity::AESEncrypt(text, requestKey, cipher_.iv);
  s.headers["reqID"] = *KvSecurity::Md5Encrypt(s.body + cipher_.digestSeparator + text);
  return s;
}

Answer TestClient::Send(const Sealed& sealed, bool get) const {
  httplib::Client http(baseUrl_);
  http.set_read_timeout(10, 0);
  httplib::Headers headers(sealed.headers.begin(), sealed.headers.end());
  // The game sends the Base64 body unescaped in a GET query, and form-escaped in a POST.
  httplib::Result result =
      get ? http.Get(sealed.body.empty() ? sealed.path : sealed.path + "?reqBody=" + sealed.body, headers)
          : http.Post(sealed.path, headers, sealed.body.empty() ? "" : "reqBody=" + FormEscape(sealed.body),
                      "application/x-www-form-urlencoded");
  if (!result) throw std::runtime_error("no answer from " + sealed.path);
  // Parsing without exceptions yields a discarded value for a non-JSON body, and Code() then gives
  // -1.
  return {result->status, json::parse(result->body, nullptr, false), result->body};
}

json TestClient::Auth() {
  Answer a = Post("/auth/device", {{"device", device_}});
  if (a.Code() != 1) throw std::runtime_error("authentication refused: " + a.reply.dump());
  token = a.Data()["userInfo"]["token"];
  uid = a.Data()["userInfo"]["uid"];
  return a.Data();
}

ServerFixture::ServerFixture(const fs::path& dir)
    : dataDir(dir.empty() ? FreshDir() : dir),
      clock(std::make_shared<std::atomic<std::int64_t>>(20000 * kDayMs + std::int64_t{9} * 3600 * 1000)),
      now(*clock),
      ownsDir(dir.empty()) {
  Restart();
}

ServerFixture::~ServerFixture() {
  // The server goes before its data folder is removed.
  server.reset();
  if (ownsDir) fs::remove_all(dataDir);
}

void ServerFixture::Restart() {
  // Releasing the old server first keeps two from sharing the data folder.
  server.reset();
  devserver::ServerOptions options;
  options.dataDir = dataDir;
  options.assetsDir = AssetsDir();
  options.nowMs = [c = clock] { return c->load(); };
  options.databaseWait = databaseWait;
  options.limits = limits;
  server = std::make_unique<devserver::DevServer>(options);
  server->Start();
}

}  // namespace servertest
