// The Google web client id that the sign-in provider is configured with, through a real start-up.
#include <gtest/gtest.h>

#include "platform/desktop/signin/desktop_sign_in.h"
#include "startup_fixture.h"

namespace {

TEST_F(StartupTest, TheSettingsGoogleClientIdReachesTheProviderWhenGiven) {
  // The start scene gives no client id of its own.
  for (const std::string clientId : {"1234-web.example.invalid", ""}) {
    Launch({{"googleClientId", clientId}});
    ASSERT_TRUE(RunUntil([] { return LoadingFillBar::ReqIndex > 0; }, 30.0));
    const auto& configuration = app_->googleSignIn().configuration();
    EXPECT_EQ(configuration.webClientId, clientId);
    EXPECT_TRUE(configuration.requestIdToken) << clientId;
  }
}

}  // namespace
