/*
 * Runs a local HTTP server that opens sealed requests, passes them to the backend and returns its
 * JSON, with faults that can be injected on the way. Start prepares keys, backend and routes,
 * binds the port, writes the client's settings and then listens on a thread of its own. Each API
 * request goes through Answer: take a fault, open the envelope, handle, reply. Requests run on
 * several threads at once, so the fault and the held requests are guarded by one mutex. Stop
 * releases held requests before it joins the listening thread.
 */
#include "dev_server.h"

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "backend.h"
#include "bounded_server.h"
#include "cipher.h"
#include "envelope.h"
#include "pictures.h"
#include "private_files.h"

namespace devserver {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The loopback address: only programs on this machine can connect.
constexpr const char* kHost = "127.0.0.1";
constexpr const char* kJson = "application/json";

// Gives -1 for a character that is no hex digit, which Unescape uses to tell a real escape from a
// stray "%".
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding that keeps "+" as it is: Base64 holds "+" and never a space, and the game's GET
// query carries it unescaped.
std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "%2B" gives 2 * 16 + 11 = 43, a "+". An escape that is cut short or not hex is copied as it
    // stands.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The "reqBody" field of a form or query text.
std::optional<std::string> FormField(std::string_view text, std::string_view name) {
  // The first field of the given name wins, and names are compared without decoding. Only the
  // first "=" splits a pair, so Base64 padding stays in the value. A name without "=" gives an
  // empty text, an absent one nothing.
  while (!text.empty()) {
    const std::size_t amp = text.find('&');
    const std::string_view pair = text.substr(0, amp);
    const std::size_t eq = pair.find('=');
    if (pair.substr(0, eq) == name) return Unescape(eq == std::string_view::npos ? "" : pair.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    text.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

// Keeps an absent header apart from one that is present but empty.
std::optional<std::string> Header(const httplib::Request& req, const char* name) {
  if (!req.has_header(name)) return std::nullopt;
  return req.get_header_value(name);
}

// Every value of another kind than the game expects, for the wrong-types fault.
json Mangle(const json& value) {
  // Keys and nesting stay, only the leaves change: {"a":1,"b":["x"]} becomes {"a":"not a
  // number","b":[{"unexpected":true}]}. A null stays null.
  if (value.is_object()) {
    json out = json::object();
    for (auto& [k, v] : value.items()) out[k] = Mangle(v);
    return out;
  }
  if (value.is_array()) {
    json out = json::array();
    for (const json& v : value) out.push_back(Mangle(v));
    return out;
  }
  if (value.is_number() || value.is_boolean()) return "not a number";
  if (value.is_string()) return json{{"unexpected", true}};
  return value;
}

// What tells one request from every other: its "reqID" and a digest of its "reqTag". Sent again, a
// request carries both unchanged. Two requests with the same keys in the same second may share a
// "reqID" (the sign's random part has a thousand values), but never the tag, whose RSA padding is random.
std::string RequestIdentity(const SealedRequest& sealed) {
  // Without both headers there is no identity, and the result is empty.
  if (!sealed.id || !sealed.tag) return {};
  return *sealed.id + ":" + cipher::Sha256Hex(*sealed.tag);
}

std::int64_t SystemMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

fs::path AssetsNextToProgram() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) throw std::runtime_error("cannot find the program's own folder");
  // Goes up from the program's folder to its sibling: /x/bin/server gives /x/assets.
  return program.parent_path().parent_path() / "assets";
}

}  // namespace

// What a request handler reads without a lock, such as the icons, is filled in before the
// listening thread starts. The thread has to be joined before this is destroyed, which the
// destructor does through Stop.
struct DevServer::Impl {
  ServerOptions options;
  std::optional<RequestKeys> keys;
  std::optional<EnvelopeOpener> opener;
  std::optional<Backend> backend;
  std::map<int, std::string> icons;  // PNG bytes by wheel item id
  std::string avatar;
  std::optional<BoundedServer> http;  // made at the start, with the limits of the options
  std::thread thread;
  std::atomic<bool> listenEnded{false};
  int port = 0;
  bool stopped = false;  // the HTTP server does not start twice

  std::mutex faultMutex;
  Fault fault;
  // Requests of a Hold fault wait on this until they are released.
  std::condition_variable heldReleased;
  bool holding = false;
  int heldCount = 0;  // the requests waiting on it now

  std::int64_t Now() const { return options.nowMs ? options.nowMs() : SystemMs(); }

  std::string BaseUrl() const { return std::string("http://") + kHost + ":" + std::to_string(port); }

  void Log(const std::string& line) const {
    if (options.log) options.log(line);
  }

  // Picks the fault for one request and uses up one of its times in the same locked step, so that
  // two requests cannot both take the last one. An empty path matches every request. With times at
  // 2 the second match resets the fault; at 0 it stays until replaced. `stall` is written only
  // when a fault applies.
  FaultKind TakeFault(const std::string& path, std::chrono::milliseconds& stall) {
    std::lock_guard lock(faultMutex);
    if (fault.kind == FaultKind::None || (!fault.path.empty() && fault.path != path)) return FaultKind::None;
    const FaultKind kind = fault.kind;
    stall = fault.stall;
    // Set here, under the lock, so that a ReleaseHeld that comes before the request reaches its
    // wait still frees it.
    if (kind == FaultKind::Hold) holding = true;
    if (fault.times > 0 && --fault.times == 0) fault = Fault{};
    return kind;
  }

  // Faults act at three points. The canned replies return before the request is opened, so the
  // backend never sees it. Stall and Hold delay it and then let it go on. StallReply, LoseReply
  // and WrongTypes come after the backend has handled it, so whatever it changed remains although
  // the client gets a late, lost or odd reply.
  void Answer(const httplib::Request& req, httplib::Response& res) {
    const std::string path = req.path;
    std::chrono::milliseconds stall{0};
    const FaultKind fault = TakeFault(path, stall);
    switch (fault) {
      case FaultKind::Http500:
        res.status = 500;
        res.set_content(R"({"code":500,"message":"Internal Server Error","data":null})", kJson);
        return;
      case FaultKind::HtmlPage:
        res.set_content("<html><body><h1>Gateway unavailable</h1></body></html>", "text/html");
        return;
      case FaultKind::EmptyBody:
        res.set_content("", kJson);
        return;
      case FaultKind::Refusal:
      case FaultKind::RefusalWithoutData:
        // An application-level refusal: the code is in the JSON while the HTTP status is left to
        // the library.
        res.set_content(nlohmann::json{{"code", 3},
                                       {"message", kRefusal},
                                       {"data", fault == FaultKind::Refusal ? nlohmann::json::object()
                                                                            : nlohmann::json()}}
                            .dump(),
                        kJson);
        return;
      case FaultKind::Stall:
        std::this_thread::sleep_for(stall);
        break;
      case FaultKind::Hold: {
        std::unique_lock lock(faultMutex);
        // If the release came between TakeFault and this lock, the request is not counted and the
        // wait below returns at once.
        if (holding) {
          ++heldCount;
          // Called with faultMutex held, so the callback must not call SetFault or ReleaseHeld.
          if (options.held) options.held(1);
        }
        heldReleased.wait(lock, [this] { return !holding; });
        break;
      }
      default:
        break;
    }

    SealedRequest sealed{Header(req, "rcs"), Header(req, "reqTag"), Header(req, "reqID"), std::nullopt};
    if (req.method == "GET") {
      // Taken from the raw target, not from the library's parsed parameters, so that Unescape
      // decides what happens to "+".
      const std::size_t query = req.target.find('?');
      if (query != std::string::npos) {
        sealed.body = FormField(std::string_view(req.target).substr(query + 1), "reqBody");
      }
    } else {
      sealed.body = FormField(req.body, "reqBody");
    }
    json keysIn = json::object();
    RequestSign sign;
    const Intake intake = Backend::IntakeOf(path);
    std::optional<std::string> refusal;
    // A TokenOnly path skips the opening, and the backend then gets an empty key object and a
    // default sign.
    if (intake != Intake::TokenOnly) refusal = opener->Open(sealed, keysIn, sign, intake == Intake::Envelope);
    if (refusal) {
      Log(req.method + " " + path + " refused: " + *refusal);
      res.status = 400;
      res.set_content(
          json{{"code", 400}, {"message", "The request could not be read."}, {"data", nullptr}}.dump(),
          kJson);
      return;
    }
    json reply;
    try {
      // The exception's text goes to the log only; the client gets a general message with status
      // 500.
      reply = backend->Handle(path, req.get_header_value("token"), sign, RequestIdentity(sealed), keysIn,
                              Now(), BaseUrl());
    } catch (const std::exception& e) {
      Log(req.method + " " + path + " failed: " + e.what());
      res.status = 500;
      res.set_content(json{{"code", 500}, {"message", "The server failed."}, {"data", nullptr}}.dump(),
                      kJson);
      return;
    }
    // The reply must hold an integer "code", on success as on refusal; this read is outside the
    // try above.
    Log(req.method + " " + path + " " + std::to_string(reply["code"].get<int>()));
    if (fault == FaultKind::StallReply) std::this_thread::sleep_for(stall);
    if (fault == FaultKind::LoseReply) {
      // The client sees a bare 500 for a request that was in fact carried out, as when a reply is
      // lost on the way.
      res.status = 500;
      return;
    }
    if (fault == FaultKind::WrongTypes) reply["data"] = Mangle(reply["data"]);
    res.set_content(reply.dump(), kJson);
  }

  // Has to run before listening starts. Each backend path is registered for one method only, GET
  // or POST.
  void Route() {
    auto answer = [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); };
    for (std::string_view view : Backend::Paths()) {
      const std::string path(view);
      if (Backend::IsGet(path)) {
        http->Get(path, answer);
      } else {
        http->Post(path, answer);
      }
    }
    http->Get(R"(/static/wheel/(\d+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string digits = req.matches[1].str();
      int id = 0;
      const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
      // The pattern lets only digits through, but a number too large for int still fails here and
      // ends as a 404, like an unknown id.
      auto icon = failed == std::errc() ? icons.find(id) : icons.end();
      if (icon == icons.end()) {
        res.status = 404;
        return;
      }
      res.set_content(icon->second, "image/png");
    });
    http->Get("/static/avatar.png", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(avatar, "image/png");
    });
  }
};

DevServer::DevServer(ServerOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
}

DevServer::~DevServer() {
  Stop();
}

// Returns the port at once when already running. A failure before the thread starts can be
// followed by another try, which keeps the keys and backend already made; after a Stop, Start
// throws.
int DevServer::Start() {
  Impl& s = *impl_;
  if (s.thread.joinable()) return s.port;
  if (s.stopped) throw std::runtime_error("a stopped server does not start again");
  const ServerOptions& o = s.options;
  if (o.dataDir.empty()) throw std::runtime_error("the server needs a data folder");
  std::error_code error;
  // A folder made here is its owner's alone; one given that exists keeps its permissions.
  if (fs::create_directories(o.dataDir, error)) fs::permissions(o.dataDir, fs::perms::owner_all, error);
  if (error) throw std::runtime_error("cannot make " + o.dataDir.string() + ": " + error.message());

  const fs::path assets = o.assetsDir.empty() ? AssetsNextToProgram() : o.assetsDir;
  Economy economy = Economy::Load(assets / "server" / "economy.json");
  for (const WheelItem& w : economy.wheel) s.icons.emplace(w.itemId, WheelIconPng(w.type));
  s.avatar = AvatarPng();
  if (!s.keys) {
    s.keys.emplace(RequestKeys::LoadOrCreate(
        o.dataDir, o.warn ? o.warn : [](const std::string& line) { std::cerr << line << '\n'; }));
  }
  // Built after the keys, and again on every try, unlike the keys and the backend.
  s.opener.emplace(*s.keys, o.applicationId);
  if (!s.backend)
    s.backend.emplace(std::move(economy), o.dataDir / "players.sqlite", o.applicationId, o.databaseWait);

  s.http.emplace(o.limits);
  if (!s.http->is_valid()) throw std::runtime_error("the HTTP server cannot start");
  s.Route();
  // Port 0 lets the system choose a free one, so the real number is known only after binding.
  s.port = o.port == 0 ? s.http->BindToAnyPort(kHost) : (s.http->BindToPort(kHost, o.port) ? o.port : -1);
  if (s.port < 0)
    throw std::runtime_error("cannot listen on " + std::string(kHost) + ":" + std::to_string(o.port));

  const ClientCipher c = Cipher();
  // Written after the bind, because developmentUrl needs the real port, and before listening
  // starts. It carries the AES key, hence the private file.
  ReplacePrivateFile(o.dataDir / "client-settings.json",
                     json{{"isLocal", true},
                          {"applicationId", o.applicationId},
                          {"backend", {{"embedded", false}, {"developmentUrl", BaseUrl()}}},
                          {"cipher",
                           {{"aesKey", c.aesKey},
                            {"iv", c.iv},
                            {"rsaPublicKey", c.rsaPublicKey},
                            {"signSeparator", c.signSeparator},
                            {"digestSeparator", c.digestSeparator}}}}
                             .dump(2) +
                         "\n");
  // The thread refers to Impl, which outlives it because Stop joins the thread first.
  s.thread = std::thread([&s] {
    s.http->listen_after_bind();
    // Reached when listening ends for whatever reason; without this flag the loop below would wait
    // forever for a server that failed to run.
    s.listenEnded = true;
  });
  // The HTTP server's stop only takes effect once it is running: a stop that came earlier would be lost
  // and leave the listening thread for good. So Start returns once it is running.
  while (!s.http->is_running() && !s.listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (s.listenEnded) {
    s.thread.join();
    s.stopped = true;
    throw std::runtime_error("the HTTP server stopped as it started");
  }
  return s.port;
}

// Does nothing when no thread runs, so calling it again or before Start is harmless.
void DevServer::Stop() {
  if (!impl_->thread.joinable()) return;
  // Stopping waits for every request in progress, so one still held would keep the join below from
  // returning.
  ReleaseHeld();
  impl_->http->stop();
  impl_->thread.join();
  impl_->stopped = true;
}

// Usable from the moment Start has the keys, as Start itself does for the settings file, and still
// after Stop.
ClientCipher DevServer::Cipher() const {
  if (!impl_->keys) throw std::logic_error("the server has not started");
  const RequestKeys& k = *impl_->keys;
  return {k.aesKey, k.iv, k.publicKey, k.signSeparator, k.digestSeparator};
}

std::string DevServer::BaseUrl() const {
  return impl_->BaseUrl();
}

const std::string& DevServer::ApplicationId() const {
  return impl_->options.applicationId;
}

// The returned function is a copy of the option or the plain system clock, so it does not depend
// on this object's lifetime.
std::function<std::int64_t()> DevServer::Clock() const {
  if (impl_->options.nowMs) return impl_->options.nowMs;
  return SystemMs;
}

// Replaces the current fault with whatever times it had left. Requests already held stay held
// until ReleaseHeld.
void DevServer::SetFault(Fault fault) {
  std::lock_guard lock(impl_->faultMutex);
  impl_->fault = std::move(fault);
}

void DevServer::ReleaseHeld() {
  {
    std::lock_guard lock(impl_->faultMutex);
    impl_->holding = false;
    // A request still on its way to the server is not held once it arrives.
    if (impl_->fault.kind == FaultKind::Hold) impl_->fault = Fault{};
    // Takes back in one call what the held requests reported one by one: three calls with 1 are
    // followed by one with -3, so a running sum returns to zero.
    if (impl_->heldCount > 0 && impl_->options.held) impl_->options.held(-impl_->heldCount);
    impl_->heldCount = 0;
  }
  // Wakes all the held requests, since each waits on the same flag.
  impl_->heldReleased.notify_all();
}

}  // namespace devserver
