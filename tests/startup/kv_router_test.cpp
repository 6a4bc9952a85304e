/*
 * Checks how the router normalises a link, matches it to a subscribed route and hands its query to
 * the handler. The router is one shared instance, so the fixture resets it around each test and
 * subscribes three routes whose handlers write to opened and last. The tests open links and read
 * those two members, or add observers, routes and a log sink of their own.
 */
#include "client_kit/kv_router.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

class KvRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KvRouter::Reset();
    for (const char* route : {"quobbeton://", "quobbeton://spin", "quobbeton://account"})
      router().SubscribeUrl(route, [this, route](const RouteInfo& info) {
        opened.emplace_back(route);
        last = info;
      });
  }
  void TearDown() override {
    // Drops the handlers, which hold this, before the fixture goes away.
    KvRouter::Reset();
    engine::Log::SetSink({});
  }
  KvRouter& router() { return KvRouter::Instance(); }

  std::vector<std::string> opened;
  RouteInfo last;
};

TEST_F(KvRouterTest, MatchesOnSchemeAndHostWhateverTheCaseAndPath) {
  struct Case {
    const char* link;
    const char* route;  // nullptr: no handler runs
  };
  const Case cases[] = {
      {"quobbeton://spin", "quobbeton://spin"},
      {"QUOBBETON://Spin/", "quobbeton://spin"},
      {"quobbeton://spin/deep/path?a=1#frag", "quobbeton://spin"},
      {"quobbeton://ACCOUNT", "quobbeton://account"},
      {"quobbeton://", "quobbeton://"},
      {"quobbeton://wheel", nullptr},
      {"other://spin", nullptr},
      {"quobbeton:spin", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    opened.clear();
    const bool ran = router().OpenUrl(c.link);
    EXPECT_EQ(ran, c.route != nullptr) << c.link;
    EXPECT_EQ(router().CanOpenUrl(c.link), c.route != nullptr) << c.link;
    if (c.route) {
      ASSERT_EQ(opened.size(), 1u) << c.link;
      EXPECT_EQ(opened[0], c.route) << c.link;
    } else {
      EXPECT_TRUE(opened.empty()) << c.link;
    }
  }
}

TEST_F(KvRouterTest, ReadsTheQueryOfTheNormalisedLink) {
  ASSERT_TRUE(router().OpenUrl("QUOBBETON://SPIN?Gift=A&gift=b&x"));
  // Lower-casing covers the query values too, so Gift=A and gift=b share a key and join as "a,b".
  // A key without "=" gets an empty value.
  EXPECT_EQ(last.url, "quobbeton://spin?gift=a&gift=b&x");
  EXPECT_EQ(last.query, (std::map<std::string, std::string>{{"gift", "a,b"}, {"x", ""}}));

  // Empty pieces vanish, and so does an extra "=" right after the key: "a==b" gives b, while
  // "c=d=e" keeps d=e. Escapes stay undecoded, so "%41" remains the key.
  const std::pair<const char*, std::map<std::string, std::string>> queries[] = {
      {"", {}},
      {"?", {}},
      {"?a==b&&c=d=e", {{"a", "b"}, {"c", "d=e"}}},
      {"?=name&%41=%20", {{"name", ""}, {"%41", "%20"}}},
  };
  for (auto& [text, expected] : queries) EXPECT_EQ(KvRouter::ParseQueryPart(text), expected) << text;

  // The query is the escaped text between "?" and "#": a "?" inside the fragment starts none, and what a
  // query may not hold arrives escaped.
  const std::pair<const char*, std::map<std::string, std::string>> links[] = {
      {"quobbeton://spin#top?gift=a", {}},
      {"quobbeton://spin?gift=a#b?c=d", {{"gift", "a"}}},
      {"quobbeton://spin?gift=<a|b>&%zz=100%", {{"gift", "%3ca%7cb%3e"}, {"%25zz", "100%25"}}},
      {"quobbeton://spin?name=\xc3\xa9&to=a/b?c:d@e", {{"name", "%c3%a9"}, {"to", "a/b?c:d@e"}}},
  };
  for (auto& [link, expected] : links) {
    // Cleared so that the previous link's query cannot pass for this one's.
    last = {};
    ASSERT_TRUE(router().OpenUrl(link)) << link;
    EXPECT_EQ(last.query, expected) << link;
  }
}

TEST_F(KvRouterTest, ObserversSurroundTheHandlerOnlyWhenARouteRuns) {
  std::vector<std::string> order;
  int will = router().AddWillOpenRoute([&](const RouteInfo&) { order.emplace_back("will"); });
  router().AddDidOpenRoute([&](const RouteInfo&) { order.emplace_back("did"); });
  router().SubscribeUrl("quobbeton://log", [&](const RouteInfo&) { order.emplace_back("handler"); });
  router().OpenUrl("quobbeton://nowhere");
  EXPECT_TRUE(order.empty());
  router().OpenUrl("quobbeton://log");
  EXPECT_EQ(order, (std::vector<std::string>{"will", "handler", "did"}));
  // Removal by the returned number silences that observer alone; the other one still runs.
  router().RemoveWillOpenRoute(will);
  order.clear();
  router().OpenUrl("quobbeton://log");
  EXPECT_EQ(order, (std::vector<std::string>{"handler", "did"}));
}

TEST_F(KvRouterTest, ADuplicateRouteIsAnErrorAndEmptySubscriptionsAreIgnored) {
  EXPECT_THROW(router().SubscribeUrl("quobbeton://spin", [](const RouteInfo&) {}), KvRouterError);
  // Routes are compared after normalising, so a change of case is still a duplicate.
  EXPECT_THROW(router().SubscribeUrl("QUOBBETON://SPIN", [](const RouteInfo&) {}), KvRouterError);
  EXPECT_NO_THROW(router().SubscribeUrl("", [](const RouteInfo&) {}));
  EXPECT_NO_THROW(router().SubscribeUrl("quobbeton://idle", nullptr));
  EXPECT_FALSE(router().CanOpenUrl("quobbeton://idle"));
}

TEST_F(KvRouterTest, AMalformedLinkIsLoggedAndOpensNothing) {
  std::vector<std::string> warnings;
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  // Covers a space in the host, a missing scheme, a scheme starting with a digit, a port above
  // 65535, a port that is no number, an unclosed bracket and a broken escape.
  for (const char* link : {"quobbeton://sp in", "://spin", "1quobbeton://spin", "quobbeton://spin:99999",
                           "quobbeton://spin:8x", "quobbeton://[::1", "quobbeton://sp%zzin"}) {
    warnings.clear();
    EXPECT_FALSE(router().OpenUrl(link)) << link;
    EXPECT_EQ(warnings.size(), 1u) << link;
  }
  EXPECT_TRUE(opened.empty());
  // A port is part of the route's key.
  EXPECT_FALSE(router().OpenUrl("quobbeton://spin:80"));
}

}  // namespace
