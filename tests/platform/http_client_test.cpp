// The library build of the HTTP server is made with these; the test must see the same declarations.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/component.h"
#include "engine/engine_fixture.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "platform/desktop/curl_http_client.h"

using platform::HttpMethod;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::desktop::CurlHttpClient;

namespace {

// A local web server with the replies the tests need.
class TestServer {
 public:
  // Binding happens here, on the constructing thread, so port_ is set before anyone can call Url;
  // only the accept loop runs on thread_. The routes are registered first because the server may
  // handle a request as soon as that loop starts.
  TestServer() {
    server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      // A 204 reply carries no body by definition, so none is set; the matching test row expects a
      // body size of 0.
      if (res.status != 204) res.set_content("status body", "text/plain");
    });
    server_.Get("/redirect", [](const httplib::Request& req, httplib::Response& res) {
      // The target is taken as given, so a test can point the redirect at another path or at
      // another scheme such as ftp.
      res.set_redirect(req.get_param_value("to"));
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Sleeps for about a second in all, 100 steps of 10 ms. Looking at stopping_ before each
      // step lets the destructor go on after roughly one step instead of waiting out the full
      // second.
      for (int i = 0; i < 100 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    server_.Get("/bytes", [](const httplib::Request& req, httplib::Response& res) {
      std::size_t n = std::stoul(req.get_param_value("n"));
      std::string bytes(n, '\0');
      // The low byte of i * 7 runs through all 256 values before it repeats, so the data holds
      // zero bytes and line ends as well as text. Byte 37, for example, is 259 cut down to 3.
      for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i * 7);
      if (req.get_param_value("chunked") != "1") {
        res.set_content(bytes, "application/octet-stream");
        return;
      }
      // A chunked reply announces no total length, so the client can notice that it is too large
      // only by counting what arrives. The provider runs after this handler has returned, hence
      // the copy of `bytes` in its capture.
      res.set_chunked_content_provider(
          "application/octet-stream", [bytes](std::size_t, httplib::DataSink& sink) {
            // The whole body goes out in one call in pieces of at most 1000 bytes, so the offset
            // parameter is not needed; 2500 bytes would go as 1000, 1000 and 500.
            for (std::size_t at = 0; at < bytes.size(); at += 1000)
              sink.write(bytes.data() + at, std::min<std::size_t>(1000, bytes.size() - at));
            sink.done();
            return true;
          });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~TestServer() {
    // The flag comes first so that a running /slow handler ends early. stop() then makes
    // listen_after_bind return, and the join has to finish before the members that the thread uses
    // are destroyed.
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// An HTTPS server on a loopback port whose certificate nobody vouches for: signed by itself, made afresh.
class SelfSignedServer {
 public:
  // Members are initialised in the order of their declaration, so key_ and cert_ exist by the time
  // Certificate() runs to build server_. Moving server_ above them in the class would hand it
  // uninitialised pointers.
  SelfSignedServer() : key_(EVP_RSA_gen(2048)), cert_(X509_new()), server_(Certificate(), key_) {
    server_.Get("/", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("secret", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~SelfSignedServer() {
    server_.stop();
    thread_.join();
    // The TLS context inside server_ holds its own references to the certificate and the key, so
    // dropping ours here is fine although server_ itself is destroyed after this body.
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  // Fills in cert_ and returns it. It runs from the constructor's initialiser list, before
  // server_, port_ and thread_ are initialised, so it may use only key_ and cert_.
  X509* Certificate() {
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
    // Valid from now on for 3600 seconds, so the dates are not what makes a client turn the
    // certificate down.
    X509_gmtime_adj(X509_getm_notBefore(cert_), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same name and the signature is made with the certificate's own
    // key, which is what makes it self-signed. Signing comes last because the signature covers the
    // fields set above.
    X509_set_issuer_name(cert_, name);
    X509_sign(cert_, key_, EVP_sha256());
    return cert_;
  }

  EVP_PKEY* key_;
  X509* cert_;
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
};

// Takes connections on a loopback port and keeps each request's raw text, answering "200 OK".
class RawServer {
 public:
  // The port is left at 0, so the system picks a free one and getsockname reads it back. The
  // socket is listening before the thread starts, so a client may connect as soon as the
  // constructor returns.
  RawServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    listen(fd_, 4);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~RawServer() {
    // Closing the descriptor alone would not wake a thread blocked in accept on Linux; the
    // shutdown does. accept then fails, Serve returns and the join can finish.
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Returns a copy made under the lock, since Serve may append to the list from its own thread.
  std::vector<std::string> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  // Handles one connection after another until accept fails. Each reply says "Connection: close",
  // so one connection carries one request and gives one entry in requests_.
  void Serve() {
    for (;;) {
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      std::string text;
      char buffer[4096];
      // Headers, then as many body bytes as Content-Length says.
      for (;;) {
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        // The peer closed or the read failed; whatever came before that is still recorded below,
        // even if it is nothing.
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        auto end = text.find("\r\n\r\n");
        if (end == std::string::npos) continue;
        auto at = text.find("Content-Length: ");
        // The searched text is 16 characters long, so the number starts at `at + 16`, and stoul
        // stops at the line end behind it. A request without the header, such as a GET, counts as
        // having no body.
        std::size_t body = at == std::string::npos ? 0 : std::stoul(text.substr(at + 16));
        // The 4 is the blank line's "\r\n\r\n". With the headers ending at 150 and a 20-byte body,
        // the request is complete at 174 bytes.
        if (text.size() >= end + 4 + body) break;
      }
      {
        // Recorded before the reply is sent, so a client that has its reply can rely on finding
        // its request in requests().
        std::lock_guard lock(mutex_);
        requests_.push_back(text);
      }
      const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      // The size leaves out the terminating zero of the literal. MSG_NOSIGNAL turns a write to a
      // closed connection into an error return instead of a SIGPIPE that would end the test
      // program.
      send(client, reply, sizeof reply - 1, MSG_NOSIGNAL);
      close(client);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
};

// Drives `client` as the frame loop would until `done` or the time is up.
void PollUntil(CurlHttpClient& client, const std::function<bool()>& done, double seconds = 5.0) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done() && std::chrono::steady_clock::now() < end) {
    client.WaitForActivity(20);
    client.Poll();
  }
}

// Sends a request without an owner and waits for its callback. An empty result means that none
// came within PollUntil's default of 5 seconds, so callers assert on it before reading the reply.
std::optional<HttpResponse> Exchange(CurlHttpClient& client, HttpRequest request) {
  std::optional<HttpResponse> reply;
  client.Send(std::move(request), nullptr, [&](const HttpResponse& r) { reply = r; });
  PollUntil(client, [&] { return reply.has_value(); });
  return reply;
}

// `count` is written after the wait, so it must point to something that outlives the routine.
engine::Routine CountAfter(float seconds, int* count) {
  co_await engine::Seconds(seconds);
  ++*count;
}

// Lets the system pick a free port, then closes the socket without ever listening on it. A
// connection to that port should be refused at once instead of hanging.
int ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

}  // namespace

TEST(HttpClientTest, RepliesAndFailuresReachTheCallbackOnce) {
  TestServer server;
  struct Case {
    std::string url;
    bool ok;
    int status;
    std::string error;  // a part of the error text
    // The default means that the size is not checked; 0 is a real expectation, as for status 204.
    std::size_t bodySize = std::string::npos;
  };
  const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
  // A refused redirect keeps the 302 of the reply that asked for it, and a body over the limit
  // keeps its 200, though both count as failures. Status 0 stands for no HTTP reply at all. The
  // sizes 4096 and 4097 sit on either side of the limit, and the chunked row passes it without an
  // announced length.
  const Case cases[] = {
      {server.Url("/status/200"), true, 200, ""},
      {server.Url("/status/204"), true, 204, "", 0},
      {server.Url("/status/404"), false, 404, "HTTP status 404"},
      {server.Url("/status/500"), false, 500, "HTTP status 500"},
      {server.Url("/redirect?to=/status/201"), true, 201, ""},
      {server.Url("/redirect?to=file:///etc/passwd"), false, 302, "file"},
      {server.Url("/redirect?to=ftp://127.0.0.1/x"), false, 302, "ftp"},
      {server.Url("/bytes?n=4096"), true, 200, "", 4096},
      {server.Url("/bytes?n=4097"), false, 200, "larger than 4096"},
      {server.Url("/bytes?n=9000&chunked=1"), false, 200, "larger than 4096"},
      {closed, false, 0, "onnect"},
      {"file:///etc/passwd", false, 0, "only http and https"},
      {"ftp://127.0.0.1/", false, 0, "only http and https"},
      {server.Url("/status/200 x"), false, 0, "space"},
  };
  CurlHttpClient client(nullptr);
  client.SetMaxReplyBytes(4096);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    int calls = 0;
    std::optional<HttpResponse> reply;
    client.Send({.url = c.url}, nullptr, [&](const HttpResponse& r) {
      ++calls;
      reply = r;
    });
    // This holds for rows refused without any transfer too, such as the file URL: Send itself must
    // not call back.
    EXPECT_EQ(calls, 0) << "a callback must wait for the frame loop";
    PollUntil(client, [&] { return reply.has_value(); });
    // One more round after the reply, so that a second delivery would show up as 2 calls.
    client.Poll();
    ASSERT_TRUE(reply);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reply->ok, c.ok);
    EXPECT_EQ(reply->status, c.status);
    EXPECT_NE(reply->error.find(c.error), std::string::npos) << reply->error;
    // An empty `error` is found in any text, so the search above proves nothing for successful
    // rows; they need this check of their own.
    if (c.ok) {
      EXPECT_TRUE(reply->error.empty());
    }
    if (c.bodySize != std::string::npos) {
      EXPECT_EQ(reply->body.size(), c.bodySize);
    }
    EXPECT_EQ(client.InFlight(), 0);
  }
}

TEST(HttpClientTest, AServerWhoseCertificateIsNotTrustedGetsNothing) {
  SelfSignedServer server;
  CurlHttpClient client(nullptr);
  auto reply =
      Exchange(client, {.method = HttpMethod::Post, .url = server.Url(), .form = {{"reqBody", "x"}}});
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->ok);
  // The handshake fails before any HTTP is exchanged, so there is neither a status nor a body.
  EXPECT_EQ(reply->status, 0);
  EXPECT_TRUE(reply->body.empty());
  EXPECT_NE(reply->error.find("certificate"), std::string::npos) << reply->error;
}

TEST(HttpClientTest, ARequestThatTakesTooLongTimesOut) {
  TestServer server;
  CurlHttpClient client(nullptr);
  auto start = std::chrono::steady_clock::now();
  // Left alone, /slow would answer with 200 after about a second. The upper bound of 900 ms below
  // shows that the 0.2 second limit ended the request and not the late reply.
  auto reply = Exchange(client, {.url = server.Url("/slow"), .timeoutSeconds = 0.2});
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->ok);
  EXPECT_NE(reply->error.find("timed out"), std::string::npos) << reply->error;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
}

TEST(HttpClientTest, HeadersGoInOrderAndEmptyValuesAreKept) {
  RawServer server;
  CurlHttpClient client(nullptr);
  // The first value is empty and the last ends in "==", so both a header without a value and one
  // containing '=' are checked on the wire.
  const std::vector<std::pair<std::string, std::string>> headers = {
      {"token", ""},
      {"platform", "2"},
      {"Content-Type", "application/x-www-form-urlencoded"},
      {"rcs", "c2lnbg=="}};
  auto post = Exchange(client, {.method = HttpMethod::Post,
                                .url = server.Url("/plinqo/user/login"),
                                .headers = headers,
                                .form = {{"reqBody", "a+b/c="}}});
  auto get =
      Exchange(client, {.url = server.Url("/plinqo/prop/getPropsNum?reqBody=x+y="), .headers = headers});
  ASSERT_TRUE(post && get);
  EXPECT_TRUE(post->ok);
  EXPECT_EQ(post->body, "ok");

  auto requests = server.requests();
  // Exchange waits for each reply, so the POST is entry 0 and the GET entry 1.
  ASSERT_EQ(requests.size(), 2u);
  // rfind with position 0 looks at the start of the text alone, so this tests a prefix.
  EXPECT_EQ(requests[0].rfind("POST /plinqo/user/login HTTP/1.1\r\n", 0), 0u);
  EXPECT_EQ(requests[1].rfind("GET /plinqo/prop/getPropsNum?reqBody=x+y= HTTP/1.1\r\n", 0), 0u);
  for (const std::string& request : requests) {
    std::size_t at = 0;
    for (const auto& [name, value] : headers) {
      // An empty value must appear as "token:" with nothing behind the colon, the others as
      // "platform: 2". The leading line break keeps a name from matching in the middle of another
      // line.
      std::string line = "\r\n" + name + ":" + (value.empty() ? "" : " " + value) + "\r\n";
      std::size_t found = request.find(line);
      ASSERT_NE(found, std::string::npos) << name << " in\n" << request;
      EXPECT_GT(found, at) << name << " out of order";
      at = found;
    }
  }
  // Form values are percent-encoded, so "a+b/c=" arrives as "a%2Bb%2Fc%3D", whereas the query in
  // the GET's URL must go out exactly as written, "x+y=".
  EXPECT_EQ(requests[0].substr(requests[0].find("\r\n\r\n") + 4), "reqBody=a%2Bb%2Fc%3D");
  EXPECT_NE(requests[1].find("\r\n\r\n"), std::string::npos);
}

TEST(HttpClientTest, AHeaderThatWouldSplitTheRequestIsRefusedUnsent) {
  RawServer server;
  CurlHttpClient client(nullptr);
  // Covers a line break in each of its forms inside a value, and names that contain a space or a
  // colon or are empty.
  const std::pair<std::string, std::string> bad[] = {{"token", "abc\r\nX-Injected: 1"},
                                                     {"token", "abc\ndef"},
                                                     {"token", "abc\rdef"},
                                                     {"bad name", "1"},
                                                     {"a:b", "1"},
                                                     {"", "1"}};
  for (const auto& header : bad) {
    SCOPED_TRACE(header.first + "=" + header.second);
    auto reply = Exchange(client, {.method = HttpMethod::Post, .url = server.Url("/"), .headers = {header}});
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->ok);
    EXPECT_EQ(reply->status, 0);
  }
  // RawServer records a connection even if no text came over it, so an empty list also speaks
  // against a connection that was opened and then dropped.
  EXPECT_TRUE(server.requests().empty());
}

TEST(HttpClientTest, NoCallbackAfterItsOwnerIsGoneOrItIsCancelled) {
  TestServer server;
  CurlHttpClient client(nullptr);
  int calls = 0;
  auto count = [&](const HttpResponse&) { ++calls; };

  // Gone while the request is on the wire.
  auto early = std::make_unique<engine::Tracked>();
  client.Send({.url = server.Url("/slow")}, early.get(), count);
  early.reset();
  client.Poll();
  EXPECT_EQ(client.InFlight(), 0) << "the transfer of a gone owner is dropped";

  // Gone after the reply arrived, before the frame that would deliver it.
  auto late = std::make_unique<engine::Tracked>();
  client.Send({.url = server.Url("/status/200")}, late.get(), count);
  // Only waits and does not poll: the transfer must be able to finish here while its callback
  // stays queued for the next Poll.
  for (int i = 0; i < 250 && client.InFlight() > 0; ++i) client.WaitForActivity(20);
  ASSERT_EQ(client.InFlight(), 0);
  late.reset();
  client.Poll();

  // Refused at once, then its owner goes.
  auto refused = std::make_unique<engine::Tracked>();
  client.Send({.url = "gopher://x"}, refused.get(), count);
  refused.reset();
  client.Poll();

  // There is no owner whose end could stop this one, so Cancel alone must keep the callback away.
  auto id = client.Send({.url = server.Url("/status/200")}, nullptr, count);
  client.Cancel(id);
  // The condition is never true, so this polls for the full 0.3 seconds and gives a stray callback
  // time to show itself.
  PollUntil(
      client, [] { return false; }, 0.3);
  EXPECT_EQ(calls, 0);

  // Owners that stay get their replies.
  engine::Tracked kept;
  // The same counter must now reach 1, which shows that the zero above did not come from a
  // callback that cannot count.
  client.Send({.url = server.Url("/status/200")}, &kept, count);
  PollUntil(client, [&] { return calls == 1; });
  EXPECT_EQ(calls, 1);
}

TEST(HttpClientTest, ADownloadKeepsTheBytesUnchanged) {
  TestServer server;
  CurlHttpClient client(nullptr);
  std::optional<HttpResponse> reply;
  client.Download(server.Url("/bytes?n=70000"), nullptr, [&](const HttpResponse& r) { reply = r; });
  PollUntil(client, [&] { return reply.has_value(); });
  ASSERT_TRUE(reply && reply->ok);
  ASSERT_EQ(reply->body.size(), 70000u);
  // Compares every 997th byte with the server's formula, 71 samples in all; byte 997 is 6979,
  // whose low byte is 67.
  for (std::size_t i = 0; i < reply->body.size(); i += 997)
    ASSERT_EQ(reply->body[i], static_cast<char>(i * 7));
}

using HttpFrameTest = EngineTest;

TEST_F(HttpFrameTest, RepliesArriveInTheEnginesFrames) {
  TestServer server;
  // The client is given the engine here, so the test makes no Poll calls of its own; running a
  // frame has to deliver the reply.
  CurlHttpClient client(engine_.get());
  std::optional<HttpResponse> reply;
  client.Send({.url = server.Url("/status/200")}, nullptr, [&](const HttpResponse& r) { reply = r; });
  for (int frame = 0; frame < 600 && !reply; ++frame) {
    client.WaitForActivity(10);
    EXPECT_FALSE(reply) << "a reply is delivered in a frame, not while waiting";
    Frames(1);
  }
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body, "status body");
}

// A screen destroyed while its routine, tween, delayed call and request are all pending: none of them runs
// afterwards, and nothing reads freed memory (the sanitizer build runs this too). A reply whose callback
// destroys its own object, and starts work on it on the way out, is just as clean.
TEST_F(HttpFrameTest, DestroyingAnObjectWithWorkPendingIsClean) {
  TestServer server;
  CurlHttpClient client(engine_.get());
  int routine = 0, tween = 0, invoked = 0, replies = 0, bound = 0;
  engine::Object* panel = engine_->scenes().AddRoot(std::make_unique<engine::Object>("Panel"));
  auto* screen = panel->AddComponent<engine::Component>();
  // Delays are staggered from 0.1 to 0.5 seconds and /slow takes about one, so all of this is
  // meant to be still waiting when the panel goes.
  screen->StartRoutine(CountAfter(0.2f, &routine));
  engine::Tweens::Scale(panel, 2.0f, 0.5f).OnComplete([&] { ++tween; });
  engine::Tweens::Value(screen, 0.0f, 1.0f, 0.5f, [&](float) { ++tween; });
  screen->Invoke("Later", 0.1f, [&] { ++invoked; });
  client.Send({.url = server.Url("/slow")}, screen, [&](const HttpResponse&) { ++replies; });
  // Sent without an owner, so it is the wrapper made by Bind that must keep this callback from
  // running once the component is gone.
  client.Send({.url = server.Url("/status/200")}, nullptr,
              screen->Bind([&](const HttpResponse&) { ++bound; }));

  engine::Object* row = engine_->scenes().AddRoot(std::make_unique<engine::Object>("Row"));
  auto* item = row->AddComponent<engine::Component>();
  bool rowReply = false;
  // The object is destroyed from inside the callback it owns, and new work is then started on it.
  // Neither the tween nor the delayed call may complete.
  client.Send({.url = server.Url("/status/200")}, item, [&, row, item](const HttpResponse&) {
    rowReply = true;
    row->Destroy();
    engine::Tweens::Scale(row, 0.0f, 0.3f).OnComplete([&] { ++tween; });
    item->Invoke("Gone", 0.1f, [&] { ++invoked; });
  });

  Frames(1);
  // Destroying marks; the frame that ends with the removal still runs the object's work as usual.
  panel->Destroy();
  Frames(1);
  // Work that ran up to the removal was allowed, so counting starts afresh here and anything above
  // 0 from now on came too late.
  routine = tween = invoked = replies = bound = 0;
  engine::Handle<engine::Object> rowHandle = row;
  // Goes on until no transfer is left and the row's reply has been delivered, with 300 frames as
  // the cap.
  for (int frame = 0; frame < 300 && (client.InFlight() > 0 || !rowReply); ++frame) {
    client.WaitForActivity(10);
    Frames(1);
  }
  // Longer than the longest delay used above, 0.5 seconds, so work that wrongly survived would
  // have had time to run.
  RunSeconds(1.0);
  EXPECT_TRUE(rowReply);
  EXPECT_FALSE(rowHandle);
  EXPECT_EQ(client.InFlight(), 0);
  EXPECT_EQ(routine + tween + invoked + replies + bound, 0)
      << routine << " " << tween << " " << invoked << " " << replies << " " << bound;
  EXPECT_EQ(engine_->tweens().runningCount(), 0u);
}
