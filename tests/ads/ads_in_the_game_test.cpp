// The mediation as the whole game starts it.
#include "platform/desktop/ads/desktop_pangle_sdk.h"
#include "startup/startup_fixture.h"

using AdsInTheGame = StartupTest;

TEST_F(AdsInTheGame, PangleIsToldTheProductNameOfTheSettings) {
  Launch({{"productName", "Maze Trials"}});
  const auto& pangle = platform::SimulatedAdSource::Get().pangle();
  // The appId stays empty until Pangle's SDK is configured, so waiting for it, ten seconds at
  // most, ensures userData has been passed before it is read.
  ASSERT_TRUE(RunUntil([&] { return !pangle.lastConfig().appId.empty(); }, 10.0));
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(pangle.lastConfig().userData, (Pairs{{"app_name", "Maze Trials"}}));
}
