/*
 * Starts ironSource and races its completion event against a timer, so that a silent SDK ends in
 * the failure callback. The two sides share one flag: completion sets it and the waiting coroutine
 * then stops, while a time-out unsubscribes from the event before reporting failure. A component
 * on the facade's object forwards pauses to the SDK.
 */
#include "ads/ironsource/iron_source_ads.h"

#include "ads/kv_ads_manager.h"
#include "engine/engine.h"
#include "engine/routine.h"
#include "engine/templates.h"
#include "platform/ads/ad_sdks.h"
#include "platform/ads/iron_source_sdk.h"

QB_COMPONENT(IronSourceAdHandler);

namespace {

platform::IronSourceSdk& Sdk() {
  return platform::AdSdks::IronSource();
}

}  // namespace

struct IronSourceTimeout {
  // Game time: the wait stands still while the time scale is 0.
  static engine::Routine Wait(engine::Handle<AdsPlatformBase> owner, std::shared_ptr<bool> cancelled) {
    // Division by a float keeps fractions: 1500 would give 1.5 seconds, not 1.
    co_await engine::Seconds(AdsPlatformBase::timeoutMS / 1000.0f);
    if (*cancelled || !owner) co_return;
    static_cast<IronSourceAds*>(owner.get())->IsInitTimeoutCallBack();
  }
};

void IronSourceAdHandler::OnApplicationPause(bool paused) {
  Sdk().OnApplicationPause(paused);
}

IronSourceAds::IronSourceAds(std::string platformId, bool debugMode)
    : AdsPlatformBase(std::move(platformId), debugMode) {
  // The handler lives on the facade's object, so it lasts as long as the mediation.
  if (KvAdsManager* facade = KvAdsManager::Instance()) {
    // An existing handler is reused, so a second instance does not forward each pause twice.
    handler = facade->node().GetComponent<IronSourceAdHandler>();
    if (!handler) handler = facade->node().AddComponent<IronSourceAdHandler>();
  }
}

void IronSourceAds::Init(AdsPlatformCallBack successCallBack, AdsPlatformCallBack failCallBack) {
  AdsPlatformBase::Init(std::move(successCallBack), std::move(failCallBack));
  Sdk().ValidateIntegration();
  Subscribe(Sdk().onSdkInitializationCompletedEvent, this, &IronSourceAds::IsInitSuccessCallBack);
  Sdk().Init(platformId);
  Sdk().SetAdaptersDebug(debugMode);
  timeoutTokenSource = std::make_shared<bool>(false);
  engine::Eng().routines().Start(nullptr, IronSourceTimeout::Wait(this, timeoutTokenSource));
}

void IronSourceAds::IsInitSuccessCallBack() {
  // The coroutine holds its own pointer to the flag, so it still reads true after this member is
  // dropped.
  if (timeoutTokenSource) {
    *timeoutTokenSource = true;
    timeoutTokenSource.reset();
  }
  if (initSuccessCallBack) initSuccessCallBack(AdsPlatform::IronSource);
}

void IronSourceAds::IsInitTimeoutCallBack() {
  // A completion arriving after this must not report success on top of the failure.
  Sdk().onSdkInitializationCompletedEvent.RemoveOwner(this);
  timeoutTokenSource.reset();
  if (initFailCallBack) initFailCallBack(AdsPlatform::IronSource);
}
