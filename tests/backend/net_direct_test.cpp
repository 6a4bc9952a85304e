// The direct HTTP helpers, against a small local server that shows what arrived, and the picture
// download against the development server.
#include <thread>

#include <httplib.h>

#include "backend/safety_manager.h"
#include "backend_fixture.h"
#include "engine/render/sprite.h"

namespace {

// A loopback server that records the last request and answers by path.
class EchoServer {
 public:
  EchoServer() {
    auto record = [this](const httplib::Request& req) {
      std::lock_guard guard(lock_);
      // Handlers run on the server's own threads while the test reads from its thread, so both
      // sides take the lock.
      last_ = req;
    };
    http_.Post("/echo", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content("plain reply", "text/plain");
    });
    http_.Get("/echo", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content("got it", "text/plain");
    });
    http_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
    // The content type claims a picture but the body is text, so a client that trusted the header
    // alone would be caught.
    http_.Get("/words", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("these bytes are no picture", "image/png");
    });
    // Binding comes before the thread starts, so the port is known by the time Url is used. The
    // wait below keeps a test from sending before the server listens.
    port_ = http_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~EchoServer() {
    // Stopping makes the listening call return, without which the join would wait forever.
    http_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Hands out a copy, so a later request cannot change what a test is still checking.
  httplib::Request Last() {
    std::lock_guard guard(lock_);
    return last_;
  }

 private:
  httplib::Server http_;
  std::thread thread_;
  std::mutex lock_;
  httplib::Request last_;
  int port_ = 0;
};

class DirectTest : public BackendTest {
 protected:
  // Built before SetUp and destroyed after TearDown, so it outlives the client that talks to it.
  EchoServer echo;
  // Runs `routine` owner-less until it ends.
  void Run(engine::Routine routine, bool& ended) {
    // The routine's callbacks must set `ended`, on failure as well as success; otherwise the wait
    // runs out after ten seconds of game time and the assertion fails.
    engine_->routines().Start(nullptr, std::move(routine));
    ASSERT_TRUE(RunUntil([&] { return ended; }));
  }
};

TEST_F(DirectTest, RequestsCarryOnlyTheirHeadersAndHandOverTheText) {
  user().SetToken("player-token");
  ReqUserInfo info;
  info.reqID = "digest";
  info.reqTag = "sealed-key";
  // Holds characters that a form treats specially. Sent unescaped, the "+" would be read back as a
  // space, giving "a b/c==".
  info.content = "a+b/c==";
  std::string reply;
  bool ended = false;
  Run(NetManager::HttpPost(
          echo.Url("/echo"), info,
          [&](std::string text) {
            reply = std::move(text);
            ended = true;
          },
          [&](const std::string&) { ended = true; }, {}),
      ended);
  EXPECT_EQ(reply, "plain reply");
  httplib::Request got = echo.Last();
  EXPECT_EQ(got.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(got.get_header_value("token"), "player-token");
  EXPECT_EQ(got.get_header_value("reqID"), "digest");
  EXPECT_EQ(got.get_header_value("reqTag"), "sealed-key");
  // Nothing was set in `info` for these two, so neither header may appear.
  EXPECT_FALSE(got.has_header("rcs"));
  EXPECT_FALSE(got.has_header("platform"));
  EXPECT_EQ(got.get_param_value("reqBody"), "a+b/c==");

  // Without a token or a sealed record, those headers stay out.
  user().SetToken("");
  // Must be cleared first: RunUntil checks the condition before its first frame and would return
  // at once on the old value.
  ended = false;
  Run(NetManager::HttpGet(echo.Url("/echo"), std::nullopt,
                          [&](std::string text) {
                            reply = std::move(text);
                            ended = true;
                          },
                          {}, {}),
      ended);
  EXPECT_EQ(reply, "got it");
  got = echo.Last();
  EXPECT_FALSE(got.has_header("token"));
  EXPECT_FALSE(got.has_header("reqID"));
}

TEST_F(DirectTest, FailuresCarryTheReplyTextAndKeepTheReconnection) {
  struct Case {
    std::string url;
    std::string text;
  };
  // The first address answers with status 500 and a body; at the second a refused connection is
  // expected, so there is no reply text to hand over.
  const Case cases[] = {{echo.Url("/fail"), "broken"}, {"http://127.0.0.1:1/refused", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    int reconnections = 0;
    // Cleared so that a callback left by the previous case cannot satisfy the check below.
    net().reconnectionCallback = {};
    // Optional, so that a failure with empty text differs from no failure at all.
    std::optional<std::string> failure;
    bool ended = false;
    Run(NetManager::HttpGet(
            c.url, std::nullopt, [&](const std::string&) { ended = true; },
            [&](const std::string& text) {
              failure = text;
              ended = true;
            },
            [&] { ++reconnections; }),
        ended);
    EXPECT_EQ(failure, c.text);
    ASSERT_TRUE(net().reconnectionCallback);
    // The callback is kept rather than run by the request. Calling it by hand takes the count from
    // 0 to exactly 1, which also shows that it had not run earlier.
    net().reconnectionCallback();
    EXPECT_EQ(reconnections, 1);
  }
}

TEST_F(DirectTest, OnlyPicturesArriveAsPictures) {
  struct Case {
    std::string url;
    bool picture;
  };
  // One real picture, one reply that only claims to be a picture, and one path without a handler,
  // which the server answers with 404.
  const Case cases[] = {{server_->BaseUrl() + "/static/avatar.png", true},
                        {echo.Url("/words"), false},
                        {echo.Url("/missing.png"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::shared_ptr<engine::Sprite> sprite;
    bool failed = false;
    net().GetImg(
        c.url, [&](std::shared_ptr<engine::Sprite> texture) { sprite = std::move(texture); },
        [&] { failed = true; }, {});
    // Either outcome ends the wait; the two checks after it then require that exactly the expected
    // one happened.
    ASSERT_TRUE(RunUntil([&] { return sprite || failed; }));
    EXPECT_EQ(static_cast<bool>(sprite), c.picture);
    EXPECT_EQ(failed, !c.picture);
  }
}

TEST_F(DirectTest, SealingNeedsABodyAndAUsableKey) {
  // An empty body gives an empty result, whereas the unusable key at the end of this test throws.
  EXPECT_FALSE(SafetyManager::GetSafetyInfo("", "100001"));
  auto sealed = SafetyManager::GetSafetyInfo(R"({"playLevel":1})", "100001");
  ASSERT_TRUE(sealed);
  EXPECT_EQ(sealed->unencryptedContent, R"({"playLevel":1})");
  EXPECT_NE(sealed->content, sealed->unencryptedContent);
  EXPECT_EQ(sealed->reqID.size(), 32u);
  EXPECT_FALSE(sealed->rcsValue || sealed->platformValue);
  EXPECT_THROW(sealing::RSA::EncryptByPublicKey("sign", "bm90IGEga2V5"), std::runtime_error);
}

// The companions seal under the request key: what one seals the other opens, "+" is written for a form,
// and a made IV has the asked length in the fixed alphabet.
TEST_F(DirectTest, TheCompanionsSealUnderTheRequestKey) {
  const std::string body = R"({"playLevel":12,"starsNum":3})";
  const std::string sealed = SafetyManager::Encrypt_AES(body);
  EXPECT_NE(sealed, body);
  EXPECT_EQ(SafetyManager::Decrypt_AES(sealed), body);
  std::string form = SafetyManager::EncryptProcess_AES(body, "100001");
  EXPECT_EQ(form.find('+'), std::string::npos);
  // Undoes the form escaping, turning "x%2By" back into "x+y". The comparison that follows holds
  // only if sealing the same body twice gives the same text.
  for (size_t at; (at = form.find("%2B")) != std::string::npos;) form.replace(at, 3, "+");
  EXPECT_EQ(form, sealed);
  // This text did not come from Encrypt_AES, and opening it has to throw rather than return
  // something unreadable.
  EXPECT_THROW(SafetyManager::Decrypt_AES("bm90IHNlYWxlZA=="), std::runtime_error);

  const std::string iv = SafetyManager::GetIv(16);
  ASSERT_EQ(iv.size(), 16u);
  for (char c : iv) EXPECT_NE(SafetyManager::kIvAlphabet.find(c), std::string_view::npos) << c;
  // GetIv also leaves the characters it made in this shared field, so the comparison belongs right
  // after the call.
  EXPECT_EQ(std::string(SafetyManager::_aesKetByte.begin(), SafetyManager::_aesKetByte.end()), iv);
}

}  // namespace
