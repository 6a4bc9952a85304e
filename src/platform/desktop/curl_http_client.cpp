#include "platform/desktop/curl_http_client.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"

namespace platform::desktop {
namespace {

using Token = std::weak_ptr<engine::Tracked*>;

constexpr long kMaxRedirects = 5;
constexpr const char* kWebProtocols = "http,https";

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl cannot start");
  });
}

bool OwnerAlive(const Token& token, bool hasOwner) {
  if (!hasOwner) return true;
  auto slot = token.lock();
  return slot && *slot;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() > prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Why a request must not go out, or empty. A line break in a header would let a value add headers of its
// own; anything but http and https could reach local files or other services.
std::string Refusal(const HttpRequest& request) {
  const std::string& url = request.url;
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
    return "only http and https addresses are allowed";
  if (std::any_of(url.begin(), url.end(),
                  [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
    return "the address holds a space or a control character";
  for (const auto& [name, value] : request.headers) {
    bool badName = name.empty() || std::any_of(name.begin(), name.end(), [](char c) {
                     return static_cast<unsigned char>(c) <= ' ' || c == ':' || c == ';' || c == 0x7f;
                   });
    if (badName) return fmt::format("bad header name \"{}\"", name);
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
      return fmt::format("the value of header \"{}\" holds a line break", name);
  }
  return {};
}

// Loopback always goes direct: a proxy set for the outside world cannot reach the local server.
std::string NoProxyList() {
  std::string list = "localhost,127.0.0.1,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return list + "," + value;
  }
  return list;
}

}  // namespace

struct CurlHttpClient::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string postFields;
  std::string body;
  std::size_t limit = 0;
  bool tooLarge = false;
  Token owner;
  bool hasOwner = false;
  HttpCallback done;
  char errorText[CURL_ERROR_SIZE] = {};

  static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    std::size_t bytes = size * count;
    if (t->body.size() + bytes > t->limit) {
      t->tooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    t->body.append(data, bytes);
    return bytes;
  }
};

struct CurlHttpClient::Finished {
  RequestId id = 0;
  Token owner;
  bool hasOwner = false;
  HttpCallback done;
  HttpResponse response;
};

CurlHttpClient::CurlHttpClient(engine::Engine* engine) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) throw std::runtime_error("libcurl cannot start");
  if (engine) {
    offLoop_ = std::make_unique<engine::OffLoop::Registration>(
        engine->offLoop(), engine::OffLoop::Source{.poll = [this] { Poll(); },
                                                   .away = [this] { return InFlight(); },
                                                   .wait = [this](int ms) { WaitForActivity(ms); }});
  }
}

CurlHttpClient::~CurlHttpClient() {
  offLoop_.reset();
  for (auto& [id, transfer] : transfers_) Remove(*transfer);
  transfers_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::Remove(Transfer& transfer) {
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
  curl_easy_cleanup(transfer.easy);
  curl_slist_free_all(transfer.headers);
  transfer.easy = nullptr;
  transfer.headers = nullptr;
}

void CurlHttpClient::Fail(RequestId id, const engine::Tracked* owner, HttpCallback done, std::string error) {
  Finished f{id, owner ? owner->Token() : Token{}, owner != nullptr, std::move(done), {}};
  f.response.error = std::move(error);
  finished_.push_back(std::move(f));
}

RequestId CurlHttpClient::Send(HttpRequest request, const engine::Tracked* owner, HttpCallback done) {
  const RequestId id = nextId_++;
  if (std::string why = Refusal(request); !why.empty()) {
    engine::Log::Warning("http: request refused: " + why);
    Fail(id, owner, std::move(done), why);
    return id;
  }

  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->easy = curl_easy_init();
  t->limit = maxReplyBytes_;
  t->owner = owner ? owner->Token() : Token{};
  t->hasOwner = owner != nullptr;
  t->done = std::move(done);
  if (!t->easy) {
    Fail(id, owner, std::move(t->done), "libcurl cannot make a request");
    return id;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kWebProtocols);
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_NOPROXY, NoProxyList().c_str());
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (request.timeoutSeconds > 0)
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));

  for (const auto& [name, value] : request.headers) {
    // "Name;" is libcurl's way to send a header with an empty value; "Name:" would remove it.
    std::string line = name;
    line += value.empty() ? ";" : ": ";
    line += value;
    t->headers = curl_slist_append(t->headers, line.c_str());
  }
  if (request.method == HttpMethod::Post) {
    // Replies to a large POST should not wait for a "100 Continue" that some servers never send.
    t->headers = curl_slist_append(t->headers, "Expect:");
    if (request.body) {
      t->postFields = *request.body;
    } else {
      for (const auto& [key, value] : request.form) {
        char* k = curl_easy_escape(e, key.data(), static_cast<int>(key.size()));
        char* v = curl_easy_escape(e, value.data(), static_cast<int>(value.size()));
        if (!t->postFields.empty()) t->postFields += '&';
        t->postFields += std::string(k ? k : "") + "=" + (v ? v : "");
        curl_free(k);
        curl_free(v);
      }
    }
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postFields.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postFields.c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
    HttpCallback callback = std::move(t->done);
    curl_easy_cleanup(e);
    curl_slist_free_all(t->headers);
    Fail(id, owner, std::move(callback), "libcurl cannot start a request");
    return id;
  }
  transfers_.emplace(id, std::move(t));
  return id;
}

RequestId CurlHttpClient::Download(const std::string& url, const engine::Tracked* owner, HttpCallback done) {
  HttpRequest request;
  request.url = url;
  request.timeoutSeconds = kDownloadTimeoutSeconds;
  return Send(std::move(request), owner, std::move(done));
}

void CurlHttpClient::Cancel(RequestId id) {
  if (auto found = transfers_.find(id); found != transfers_.end()) {
    Remove(*found->second);
    transfers_.erase(found);
  }
  std::erase_if(finished_, [id](const Finished& f) { return f.id == id; });
  for (Finished& f : ready_)
    if (f.id == id) f.done = nullptr;
}

int CurlHttpClient::InFlight() const {
  return static_cast<int>(transfers_.size());
}

void CurlHttpClient::DropOrphans() {
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    if (OwnerAlive(it->second->owner, it->second->hasOwner)) {
      ++it;
      continue;
    }
    Remove(*it->second);
    it = transfers_.erase(it);
  }
}

void CurlHttpClient::Collect() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* raw = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
    CURLcode result = message->data.result;
    auto found = transfers_.find(raw->id);
    if (found == transfers_.end()) continue;
    std::unique_ptr<Transfer> t = std::move(found->second);
    transfers_.erase(found);

    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response;
    response.status = static_cast<int>(status);
    if (result == CURLE_OK) {
      response.ok = status < 400;
      response.body = std::move(t->body);
      if (!response.ok) response.error = fmt::format("HTTP status {}", status);
    } else if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      response.error = fmt::format("the reply is larger than {} bytes", t->limit);
    } else {
      response.error = t->errorText[0] ? t->errorText : curl_easy_strerror(result);
    }
    Remove(*t);
    finished_.push_back({t->id, t->owner, t->hasOwner, std::move(t->done), std::move(response)});
  }
}

void CurlHttpClient::Poll() {
  if (delivering_) return;
  DropOrphans();
  // Only transfers that had ended before this poll are answered in it; one that ends during the poll waits
  // for the next. So a reply never comes in the frame that sent its request, however quick the server.
  // Callbacks may send or cancel requests, so they run from a list of their own; Cancel clears entries
  // of this list too.
  ready_ = std::move(finished_);
  finished_.clear();
  delivering_ = true;
  for (Finished& f : ready_) {
    if (!f.done || !OwnerAlive(f.owner, f.hasOwner)) continue;
    HttpCallback done = std::move(f.done);
    HttpResponse response = std::move(f.response);
    engine::Guarded("http reply", [&] { done(response); });
  }
  ready_.clear();
  delivering_ = false;
  if (!transfers_.empty()) Collect();
}

void CurlHttpClient::WaitForActivity(int ms) {
  if (transfers_.empty()) return;
  int events = 0;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, &events);
  Collect();
}

}  // namespace platform::desktop
