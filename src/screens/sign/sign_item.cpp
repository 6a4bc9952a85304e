/*
 * Shows one day of the calendar and runs its claim. Init copies the day's record and draws it;
 * Claim locks requests, plays the advert and then asks the backend for the gold. The claim's
 * success callback does not touch the row: Update compares the copy with the player state and
 * redraws when the status there differs.
 */
#include "screens/sign/sign_item.h"

#include <fmt/format.h>

#include "backend/net_manager.h"
#include "backend/user_manager.h"
#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/global_ui.h"
#include "foundation/i18n.h"
#include "foundation/text_keys.h"
#include "screens/common/meta_links.h"

QB_COMPONENT(SignItem);

namespace {

constexpr int kClaimed = 1;
constexpr int kClaimable = 2;

}  // namespace

void SignItem::Configure(engine::Fields& fields) {
  fields.Ref("tip", tip);
  fields.Ref("rewardNum", rewardNum);
  fields.Ref("getBtnText", getBtnText);
  fields.Ref("bg", bg);
  fields.Ref("getBtn", getBtn);
  fields.Ref("completeIcon", completeIcon);
  fields.Get("bgs", bgs);
}

void SignItem::Start() {
  if (getBtn) getBtn->onClick.Add(this, [this] { Claim(); });
}

void SignItem::Init(const SignInConfigVOS& data) {
  data_ = data;
  // Named after its day, so that the rows can be told apart (and tapped by the driver).
  node().SetName("Day" + std::to_string(data.signInDays));
  UpdateLang(data.signInDays);
  if (rewardNum) rewardNum->SetText(fmt::format("+{0}", data.signInReward));
  UpdateStatus(data.status);
}

void SignItem::UpdateLang(int day) {
  auto& strings = I18N::Instance();
  if (tip)
    tip->SetText(fmt::format("{0}{1}{2}", strings.GetString(TextKey::kCheckInDayBefore), day,
                             strings.GetString(TextKey::kCheckInDayAfter)));
}

void SignItem::UpdateStatus(int status) {
  // Recorded before anything is drawn, so the next Update finds the two statuses equal and does no
  // more.
  data_.status = status;
  // The status doubles as the index into bgs: status 2 takes the third picture, and one outside
  // the list keeps the picture it has.
  if (bg && status >= 0 && status < static_cast<int>(bgs.size())) bg->SetSprite(bgs[status]);
  if (getBtn) getBtn->node().SetActive(status == kClaimable);
  if (completeIcon) completeIcon->SetActive(status == kClaimed);
}

void SignItem::Update() {
  const UserManager* user = UserManager::instance();
  if (!user || !user->signData) return;
  for (const SignInConfigVOS& day : user->signData->signInConfigVOS)
    if (day.signInDays == data_.signInDays && day.status != data_.status) UpdateStatus(day.status);
}

void SignItem::Claim() {
  NetManager* net = NetManager::Active();
  // Tested before the lock is taken, so a refused tap leaves nothing to release.
  if (data_.status != kClaimable || !net) return;
  MetaLinks::RequestLock(true);
  // The advert can outlast the backend object, so the callback holds a handle and frees the lock
  // itself if that object is gone.
  engine::Handle<NetManager> backend = net;
  MetaLinks::ShowRewardAd(
      [backend] {
        if (!backend) return MetaLinks::RequestLock(false);
        // The row reads claimed from the player state, which the reply has written.
        auto onSuccess = [](int reward) {
          MetaLinks::RequestLock(false);
          if (GlobalUI* ui = GlobalUI::instance()) ui->ShowReward(reward);
          EvtSvc::Broadcast(EvtID::UI_Menu_RedPointIcon_Sign, false);
        };
        backend->GetSignIn(onSuccess, {});
      },
      [](KvAdError) { MetaLinks::RequestLock(false); });
}
