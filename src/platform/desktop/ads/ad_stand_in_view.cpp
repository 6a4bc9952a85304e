/*
 * Draws the simulated source's state as a banner strip and a full-screen card, keeping no advert
 * state of its own. Awake builds both from templates and looks up their parts once; Refresh
 * switches each on or off from the source, and Update rewrites the countdown while the card is
 * active. The close button only tells the source, so the card stays visible until a later Refresh.
 */
#include "platform/desktop/ads/ad_stand_in_view.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/desktop/ads/simulated_ad_source.h"

namespace platform {

namespace {

// The stand-in's own sheet speaks English; no string-table key exists for it.
const char* DisplayName(AdNetwork network) {
  switch (network) {
    case AdNetwork::Google:
      return "Google";
    case AdNetwork::IronSource:
      return "ironSource";
    case AdNetwork::Vendor:
      return "Vendor";
    case AdNetwork::Pangle:
      return "Pangle";
    case AdNetwork::Applovin:
      return "AppLovin";
  }
  return "";
}

// A missing root, path or component gives null, so callers have one pointer to test.
engine::Text* TextAt(engine::Object* root, const char* path) {
  if (!root) return nullptr;
  engine::Object* found = root->Find(path);
  return found ? found->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void AdStandInView::Awake() {
  auto& resources = engine::Eng().resources();
  // Without its templates the source still works; it is then simply not seen.
  if (resources.TemplateExists(kBannerTemplate)) banner_ = resources.Instantiate(kBannerTemplate, &node());
  if (resources.TemplateExists(kCardTemplate)) card_ = resources.Instantiate(kCardTemplate, &node());
  bannerText_ = TextAt(banner_.get(), "Strip/txtAdBanner");
  cardInfo_ = TextAt(card_.get(), "Panel/txtAdInfo");
  cardCountdown_ = TextAt(card_.get(), "Panel/txtAdCountdown");
  if (card_) {
    // The width is taken from the outer bar, because the fill's own width is overwritten by the
    // countdown.
    if (engine::Object* bar = card_->Find("Panel/Progress"))
      cardProgressWidth_ = bar->transform().sizeDelta.x;
    cardProgress_ = card_->Find("Panel/Progress/Frame/Fill");
    if (engine::Object* close = card_->FindDeep("btnAdClose"))
      if (auto* button = close->GetComponent<engine::Button>())
        button->onClick.Add(this, [] { SimulatedAdSource::Get().CloseCard(); });
  }
  // The source may already hold an advert when this view wakes, so its state is drawn at once.
  Refresh();
}

void AdStandInView::Refresh() {
  auto& source = SimulatedAdSource::Get();
  if (banner_) {
    banner_->SetActive(source.bannerShown());
    if (bannerText_)
      bannerText_->SetText(fmt::format("Test advert · {} banner", DisplayName(source.bannerNetwork())));
  }
  if (card_) {
    card_->SetActive(source.cardOpen());
    ShowCountdown();
  }
}

void AdStandInView::Update() {
  if (card_ && card_->activeSelf()) ShowCountdown();
}

void AdStandInView::ShowCountdown() {
  auto& source = SimulatedAdSource::Get();
  if (!source.cardOpen()) return;
  bool rewarded = source.cardFormat() == AdFormat::Rewarded;
  if (cardInfo_)
    cardInfo_->SetText(fmt::format("{} · {}", rewarded ? "Rewarded video" : "Interstitial",
                                   DisplayName(source.cardNetwork())));
  const double left = source.cardSecondsLeft();
  if (cardProgress_) {
    // With a quarter of kRewardSeconds left, run is 0.75, and a bar 400 wide fills to 300.
    const double run = 1.0 - left / SimulatedAdSource::kRewardSeconds;
    cardProgress_->transform().sizeDelta.x = std::floor(cardProgressWidth_ * static_cast<float>(run));
  }
  if (cardCountdown_) {
    // Rounding up shows 3 for 2.1 seconds left, and 0 only when no time remains.
    const int seconds = static_cast<int>(std::ceil(left));
    cardCountdown_->SetText(rewarded ? fmt::format("Reward in {} s", seconds)
                                     : fmt::format("Closes in {} s", seconds));
  }
}

}  // namespace platform
