/*
 * Schedules every simulated answer as an engine routine, and owns the one banner strip and the one
 * card that all networks share. A card goes from ShowCard to CardTimer, which earns the reward
 * when the time is up, and ends in EndCard, which the close button reaches earlier. Routines hold
 * a weak pointer to run_, and a reset replaces run_, so whatever was pending is dropped.
 * Behaviours come from strictly checked JSON or from SetBehaviour.
 */
#include "platform/desktop/ads/simulated_ad_source.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "platform/desktop/ads/ad_stand_in_view.h"
#include "platform/desktop/ads/desktop_applovin_sdk.h"
#include "platform/desktop/ads/desktop_google_ads_sdk.h"
#include "platform/desktop/ads/desktop_iron_source_sdk.h"
#include "platform/desktop/ads/desktop_pangle_sdk.h"
#include "platform/desktop/ads/desktop_vendor_ads_sdk.h"
#include "platform/settings.h"

namespace platform {

namespace {

// The order must match the AdNetwork enumerators, which Index turns into subscripts: IronSource is
// 1, hence "ironsource". Parse uses the same position to pick the behaviour it fills.
constexpr const char* kNames[kAdNetworkCount] = {"google", "ironsource", "vendor", "pangle", "applovin"};
constexpr double kFrame = engine::Time::kFrameSeconds;

int Index(AdNetwork network) {
  return static_cast<int>(network);
}

engine::Routine Deliver(double seconds, std::weak_ptr<int> run, std::function<void()> event) {
  // This wait comes first whatever the delay, so no event runs inside the call that caused it.
  co_await engine::NextFrame();
  // The frame already waited is taken off: a delay of 0.2 waits one frame and then 0.2 - kFrame
  // seconds.
  if (seconds > kFrame) co_await engine::RealSeconds(static_cast<float>(seconds - kFrame));
  // The source holds the only strong reference to the run, so this is true as soon as a reset has
  // replaced it.
  if (run.expired()) co_return;
  engine::Guarded("simulated advert", event);
}

template <class E>
E ReadChoice(const nlohmann::ordered_json& entry, const char* key,
             std::initializer_list<std::pair<const char*, E>> names, E fallback, const std::string& where) {
  if (!entry.contains(key)) return fallback;
  const auto& value = entry.at(key);
  if (value.is_string())
    for (auto& [name, e] : names)
      if (value.get<std::string>() == name) return e;
  // Reached by an unknown name and by a value that is not a string. For example, "init": 3 under
  // "google" gives "standIns.ads.google.init must be one of ok, fail, never".
  std::string allowed;
  for (auto& [name, e] : names) allowed += (allowed.empty() ? "" : ", ") + std::string(name);
  throw std::invalid_argument(where + "." + key + " must be one of " + allowed);
}

bool ReadBool(const nlohmann::ordered_json& entry, const char* key, bool fallback, const std::string& where) {
  if (!entry.contains(key)) return fallback;
  if (!entry.at(key).is_boolean()) throw std::invalid_argument(where + "." + key + " must be true or false");
  return entry.at(key).get<bool>();
}

std::array<AdNetworkBehaviour, kAdNetworkCount> Parse(const nlohmann::ordered_json& config) {
  using B = AdNetworkBehaviour;
  std::array<B, kAdNetworkCount> behaviours{};
  // A null configuration leaves every network with the defaults of AdNetworkBehaviour.
  if (config.is_null()) return behaviours;
  if (!config.is_object()) throw std::invalid_argument("standIns.ads must be an object");
  for (auto& [key, entry] : config.items()) {
    int index = -1;
    for (int i = 0; i < kAdNetworkCount; ++i)
      if (key == kNames[i]) index = i;
    std::string where = "standIns.ads." + key;
    if (index < 0) throw std::invalid_argument("unknown advert network " + where);
    if (!entry.is_object()) throw std::invalid_argument(where + " must be an object");
    for (auto& [field, value] : entry.items()) {
      (void)value;
      static const char* kFields[] = {"init",         "load",
                                      "show",         "latencySeconds",
                                      "repeatEvents", "rewardAfterClose",
                                      "rewardFails",  "completionPlacement"};
      // A misspelt key is refused instead of quietly leaving the default in force. A new option
      // must be added to kFields as well as read below.
      if (std::find(std::begin(kFields), std::end(kFields), field) == std::end(kFields))
        throw std::invalid_argument(fmt::format("unknown key {}.{}", where, field));
    }
    B& b = behaviours[index];
    b.init = ReadChoice<B::Init>(entry, "init",
                                 {{"ok", B::Init::Ok}, {"fail", B::Init::Fail}, {"never", B::Init::Never}},
                                 B::Init::Ok, where);
    b.loads = ReadChoice<bool>(entry, "load", {{"ok", true}, {"fail", false}}, true, where);
    b.show = ReadChoice<B::Show>(entry, "show",
                                 {{"ok", B::Show::Ok}, {"fail", B::Show::Fail}, {"never", B::Show::Never}},
                                 B::Show::Ok, where);
    if (entry.contains("latencySeconds")) {
      const auto& latency = entry.at("latencySeconds");
      // Zero is accepted, and Deliver then answers on the next frame.
      if (!latency.is_number() || latency.get<double>() < 0.0)
        throw std::invalid_argument(where + ".latencySeconds must be a number of seconds, 0 or more");
      b.latencySeconds = latency.get<double>();
    }
    b.repeatEvents = ReadBool(entry, "repeatEvents", false, where);
    b.rewardAfterClose = ReadBool(entry, "rewardAfterClose", false, where);
    b.rewardFails = ReadBool(entry, "rewardFails", false, where);
    if (entry.contains("completionPlacement")) {
      if (!entry.at("completionPlacement").is_string())
        throw std::invalid_argument(where + ".completionPlacement must be a placement name");
      b.completionPlacement = entry.at("completionPlacement").get<std::string>();
    }
  }
  return behaviours;
}

// The settings file's "standIns.ads" entry is checked when the settings are read.
[[maybe_unused]] const bool kRegistered = RegisterStandIn("ads", [](const nlohmann::ordered_json& entry) {
  // The parsed result is thrown away: only the error matters here, passed on as a SettingsError
  // with the same text.
  try {
    Parse(entry);
  } catch (const std::invalid_argument& e) {
    throw SettingsError(e.what());
  }
});

}  // namespace

// Shared so that a timer can watch its card weakly and tell it from one opened later.
struct SimulatedAdSource::Card {
  AdNetwork network;
  AdFormat format;
  CardEvents events;
  double openedAt = 0.0;
};

struct CardTimer {
  static engine::Routine Run(std::weak_ptr<SimulatedAdSource::Card> card, std::weak_ptr<int> run) {
    co_await engine::RealSeconds(static_cast<float>(SimulatedAdSource::kRewardSeconds));
    auto open = card.lock();
    auto& source = SimulatedAdSource::Get();
    // Suppose a card closes after 1 second and another opens at 2. The first timer wakes at 3,
    // finds that its card is gone and stops, and the second card runs on until 5.
    if (run.expired() || !open || open != source.card_) co_return;
    // Called directly, while EndCard queues the closed event for a later frame, so the reward
    // comes first. With rewardAfterClose set, EndCard sends it instead.
    if (open->format == AdFormat::Rewarded && !source.behaviour(open->network).rewardAfterClose &&
        open->events.rewarded)
      open->events.rewarded();
    source.EndCard(true);
  }
};

SimulatedAdSource& SimulatedAdSource::Get() {
  static SimulatedAdSource source;
  return source;
}

SimulatedAdSource::SimulatedAdSource()
    : run_(std::make_shared<int>(0)),
      applovin_(std::make_unique<DesktopApplovinSdk>(*this)),
      google_(std::make_unique<DesktopGoogleAdsSdk>(*this)),
      ironSource_(std::make_unique<DesktopIronSourceSdk>(*this)),
      pangle_(std::make_unique<DesktopPangleSdk>(*this)),
      vendor_(std::make_unique<DesktopVendorAdsSdk>(*this)) {}

// Defined here because the unique_ptr members need the complete SDK types, which the header only
// declares.
SimulatedAdSource::~SimulatedAdSource() = default;

const char* SimulatedAdSource::NetworkName(AdNetwork network) {
  return kNames[Index(network)];
}

void SimulatedAdSource::Validate(const nlohmann::ordered_json& config) {
  Parse(config);
}

void SimulatedAdSource::Configure(const nlohmann::ordered_json& config) {
  // Parse throws before the assignment, so a bad configuration leaves the present behaviours and
  // run as they are.
  behaviours_ = Parse(config);
  ResetRun();
}

void SimulatedAdSource::SetBehaviour(AdNetwork network, const AdNetworkBehaviour& behaviour) {
  behaviours_[Index(network)] = behaviour;
}

const AdNetworkBehaviour& SimulatedAdSource::behaviour(AdNetwork network) const {
  return behaviours_[Index(network)];
}

void SimulatedAdSource::ResetRun() {
  // Making a new object is what expires the weak pointers of pending routines; counting up in
  // place would not. The behaviours are kept through a reset.
  run_ = std::make_shared<int>(*run_ + 1);
  loads_ = {};
  bannerShown_ = false;
  bannerClicked_ = {};
  // The card goes without a closed event, and its timer finds the run expired.
  card_.reset();
  applovin_->ResetRun();
  google_->ResetRun();
  ironSource_->ResetRun();
  pangle_->ResetRun();
  vendor_->ResetRun();
  RefreshView();
}

void SimulatedAdSource::EnsureRun() {
  if (view_) return;
  // The view lives in the engine's scenes: once it is gone, so is the engine that the state belonged to.
  if (viewMade_) {
    viewMade_ = false;
    ResetRun();
  }
  engine::Engine* engine = engine::Engine::TryGet();
  // Without an engine the caller still gets its SDK, and the next access tries again to make the
  // view.
  if (!engine) return;
  auto holder = std::make_unique<engine::Object>("AdStandIn");
  view_ = holder->AddComponent<AdStandInView>();
  engine::Object* placed = engine->scenes().AddRoot(std::move(holder));
  // If a scene change destroyed the view, the next access would take that for a fresh engine and
  // reset all the state.
  engine->scenes().DontDestroyOnLoad(placed);
  viewMade_ = true;
  RefreshView();
}

DesktopApplovinSdk& SimulatedAdSource::applovin() {
  EnsureRun();
  return *applovin_;
}
DesktopGoogleAdsSdk& SimulatedAdSource::google() {
  EnsureRun();
  return *google_;
}
DesktopIronSourceSdk& SimulatedAdSource::ironSource() {
  EnsureRun();
  return *ironSource_;
}
DesktopPangleSdk& SimulatedAdSource::pangle() {
  EnsureRun();
  return *pangle_;
}
DesktopVendorAdsSdk& SimulatedAdSource::vendor() {
  EnsureRun();
  return *vendor_;
}

void SimulatedAdSource::After(AdNetwork network, std::function<void()> event) {
  AfterSeconds(behaviour(network).latencySeconds, std::move(event));
}

void SimulatedAdSource::AfterSeconds(double seconds, std::function<void()> event) {
  // Without an engine there is nothing to run the routine, so the event is dropped.
  if (!engine::Engine::TryGet()) return;
  engine::Eng().routines().Start(nullptr, Deliver(seconds, run_, std::move(event)));
}

void SimulatedAdSource::Answer(AdNetwork network, std::function<void()> event, bool afterLatency) {
  double seconds = afterLatency ? behaviour(network).latencySeconds : 0.0;
  // The repeat is due two frames after the first answer. It is queued first because it copies the
  // event, which the next call moves away.
  if (behaviour(network).repeatEvents) AfterSeconds(seconds + 2 * kFrame, event);
  AfterSeconds(seconds, std::move(event));
}

int SimulatedAdSource::loadCount(AdNetwork network, AdFormat format) const {
  return loads_[Index(network)][static_cast<int>(format)];
}

void SimulatedAdSource::CountLoad(AdNetwork network, AdFormat format) {
  ++loads_[Index(network)][static_cast<int>(format)];
}

void SimulatedAdSource::Load(AdNetwork network, AdFormat format, std::function<void(bool)> done) {
  // Counted when requested, so loads that end without an advert count too.
  CountLoad(network, format);
  // The outcome is read when the answer falls due, so SetBehaviour can still change a pending
  // load. Its delay is fixed at the request.
  After(network, [this, network, done = std::move(done)] { done(behaviour(network).loads); });
}

void SimulatedAdSource::ShowBanner(AdNetwork network, std::function<void()> clicked) {
  // Replaces whatever strip was up, including another network's, and sends that network no event.
  bannerShown_ = true;
  bannerNetwork_ = network;
  bannerClicked_ = std::move(clicked);
  RefreshView();
}

void SimulatedAdSource::HideBanner(AdNetwork network) {
  if (!bannerShown_ || bannerNetwork_ != network) return;
  bannerShown_ = false;
  bannerClicked_ = {};
  RefreshView();
}

void SimulatedAdSource::ClickBanner() {
  if (bannerShown_ && bannerClicked_) AfterSeconds(0.0, bannerClicked_);
}

void SimulatedAdSource::ShowCard(AdNetwork network, AdFormat format, CardEvents events) {
  const auto& b = behaviour(network);
  // No card opens and no event follows, so the SDK is left waiting.
  if (b.show == AdNetworkBehaviour::Show::Never) return;
  // A card already open, of whichever network, makes this show fail. The answer takes the
  // network's latency and may be repeated.
  if (b.show == AdNetworkBehaviour::Show::Fail || card_) {
    if (events.failed) Answer(network, events.failed);
    return;
  }
  auto card = std::make_shared<Card>(Card{network, format, std::move(events)});
  card_ = card;
  card->openedAt = engine::Eng().time().unscaledTime();
  RefreshView();
  engine::Eng().routines().Start(nullptr, CardTimer::Run(card, run_));
  if (card->events.shown) AfterSeconds(0.0, card->events.shown);
}

AdFormat SimulatedAdSource::cardFormat() const {
  // Without a card this is only a filler, as Google is below, so ask cardOpen() first.
  return card_ ? card_->format : AdFormat::Interstitial;
}

AdNetwork SimulatedAdSource::cardNetwork() const {
  return card_ ? card_->network : AdNetwork::Google;
}

double SimulatedAdSource::cardSecondsLeft() const {
  if (!card_) return 0.0;
  // A card opened at 10.0 has 10.0 + 3.0 - 11.2 = 1.8 seconds left at 11.2. A negative result is
  // returned as 0.
  double left = card_->openedAt + kRewardSeconds - engine::Eng().time().unscaledTime();
  return left > 0.0 ? left : 0.0;
}

void SimulatedAdSource::CloseCard() {
  if (card_) EndCard(false);
}

void SimulatedAdSource::EndCard(bool completed) {
  // card_ is emptied before the events are queued, so their handlers can open the next card, while
  // the local pointer keeps this card's callbacks alive.
  auto card = std::move(card_);
  card_.reset();
  RefreshView();
  if (card->events.closed) {
    auto closed = card->events.closed;
    // The false skips the latency: the closed event is due on the next frame, and may still be
    // repeated.
    Answer(
        card->network, [closed, completed] { closed(completed); }, false);
  }
  // The closed event is due after one frame and this reward after two, which puts it second. A
  // card closed early has completed false and earns nothing.
  if (completed && card->format == AdFormat::Rewarded && behaviour(card->network).rewardAfterClose &&
      card->events.rewarded)
    AfterSeconds(2 * kFrame, card->events.rewarded);
}

void SimulatedAdSource::RefreshView() {
  // There is no view before an SDK is first reached or while no engine exists; the state still
  // changes, and EnsureRun refreshes the view once it is made.
  if (view_) view_->Refresh();
}

}  // namespace platform
