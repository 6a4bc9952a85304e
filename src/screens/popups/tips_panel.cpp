/*
 * Shows a message box whose title, OK caption and icon come from a table indexed by the tips kind,
 * while the body text comes from the caller. InitPanel stores both callbacks, fills the texts and
 * icon and starts the reveal. The two buttons differ only in which stored callback they hand to
 * Close, which does the rest for both.
 */
#include "screens/popups/tips_panel.h"

#include <array>

#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/global_ui.h"
#include "foundation/i18n.h"
#include "foundation/text_keys.h"
#include "screens/common/reveal.h"

QB_COMPONENT(TipsPanel);

namespace {

// What each kind shows: title, OK caption, and the icon with its size (a zero size keeps the template's).
struct TipsLook {
  int titleKey;
  int okKey;
  // Indexes the local icons array in InitPanel, so that array and these numbers must be changed
  // together.
  int icon;  // index into the icon list, -1 for none
  glm::vec2 iconSize;
};

// The row number is the integer value of TipsType, so the rows must keep the order of that enum.
// Value 5, for example, gives the not-enough-diamonds title, the get-more caption, MissDiamondImg
// and a 200 by 200 icon.
constexpr std::array<TipsLook, 7> kLooks{{
    {TextKey::kNotEnoughStamina, TextKey::kGetMore, 0, {100.0f, 100.0f}},
    {TextKey::kUpdateTitle, TextKey::kUpdateNow, 1, {309.0f, 138.5f}},
    {TextKey::kSomethingWentWrong, TextKey::kOk, 2, {100.0f, 100.0f}},
    {TextKey::kNoVideo, TextKey::kGotIt, 3, {100.0f, 100.0f}},
    {TextKey::kStaminaFull, TextKey::kGotIt, 4, {100.0f, 100.0f}},
    {TextKey::kNotEnoughDiamonds, TextKey::kGetMore, 5, {200.0f, 200.0f}},
    {TextKey::kLeaveLevelTitle, TextKey::kHome, 6, {133.5f, 108.5f}},
}};
constexpr TipsLook kOtherLook{TextKey::kNotice, TextKey::kGotIt, -1, {0.0f, 0.0f}};

}  // namespace

void TipsPanel::Configure(engine::Fields& fields) {
  fields.Ref("txtTitle", txtTitle);
  fields.Ref("txtCont", txtCont);
  fields.Ref("txtOK", txtOK);
  fields.Ref("midIcon", midIcon);
  fields.Ref("btnOK", btnOK);
  fields.Ref("btnClose", btnClose);
  fields.Ref("panel_", panel_);
  fields.Ref("Mid", Mid);
  fields.Get("LifeImg", LifeImg);
  fields.Get("UpdateImg", UpdateImg);
  fields.Get("NetErrorImg", NetErrorImg);
  fields.Get("NoADImg", NoADImg);
  fields.Get("FullLifeImg", FullLifeImg);
  fields.Get("MissDiamondImg", MissDiamondImg);
  fields.Get("ExitGameImg", ExitGameImg);
}

void TipsPanel::InitPanel(TipsType tipstype, const std::string& Cont, CallBack okCall, CallBack closeCall) {
  CB_OK = std::move(okCall);
  CB_Close = std::move(closeCall);
  node().SetActive(true);
  if (txtCont) txtCont->SetText(Cont);

  int kind = static_cast<int>(tipstype);
  // The range check covers both ends: 0 to 6 pick a row, while -1 or 7 fall back to the general
  // notice instead of reading outside the table.
  const TipsLook& look = kind >= 0 && kind < static_cast<int>(kLooks.size()) ? kLooks[kind] : kOtherLook;
  auto& strings = I18N::Instance();
  if (txtTitle) txtTitle->SetText(strings.GetString(look.titleKey));
  if (txtOK) txtOK->SetText(strings.GetString(look.okKey));
  // Pointers avoid copying seven strings on each call; they are used only within this call, while
  // the members are alive.
  const std::array<const std::string*, 7> icons{&LifeImg,     &UpdateImg,      &NetErrorImg, &NoADImg,
                                                &FullLifeImg, &MissDiamondImg, &ExitGameImg};
  // A look with icon -1 leaves the sprite and size that the image already has.
  if (look.icon >= 0 && midIcon) {
    midIcon->SetSprite(*icons[look.icon]);
    midIcon->transform().sizeDelta = look.iconSize;
  }

  Reveal(*this, {{0.01f, panel_},
                 {0.1f, txtTitle},
                 {0.2f, midIcon},
                 {0.3f, btnClose},
                 {0.4f, Mid},
                 {0.5f, txtCont},
                 {0.6f, btnOK}});
}

void TipsPanel::OnClick(const std::string& btnName) {
  if (btnName == "btnOK")
    TouchOK();
  else if (btnName == "btnClose")
    TouchClose();
}

void TipsPanel::TouchOK() {
  Close(CB_OK);
}

void TipsPanel::TouchClose() {
  Close(CB_Close);
}

void TipsPanel::Close(const CallBack& callBack) {
  // Both buttons share this gate, so once one of them has been answered the other can't run its
  // callback as well.
  if (!Answer()) return;
  Run(callBack);
  // The lambda captures nothing, so it doesn't depend on the box still existing when it runs, and
  // it looks the lock up afresh at that moment.
  CloseWithPopOut(panel_.get(), [] {
    if (auto* lock = ReqLoading::instance()) lock->SetIsShow(false);
  });
}
