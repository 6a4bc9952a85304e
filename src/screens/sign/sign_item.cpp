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
  data_.status = status;
  if (bg && status >= 0 && status < static_cast<int>(bgs.size())) bg->SetSprite(bgs[status]);
  if (getBtn) getBtn->node().SetActive(status == kClaimable);
  if (completeIcon) completeIcon->SetActive(status == kClaimed);
}

// The claimed day reads claimed in the player state's calendar too, also when its row has gone.
void SignItem::MarkClaimed(int signInDays) {
  UserManager* user = UserManager::instance();
  if (user && user->signData)
    for (SignInConfigVOS& day : user->signData->signInConfigVOS)
      if (day.signInDays == signInDays) day.status = kClaimed;
}

void SignItem::Claim() {
  NetManager* net = NetManager::Active();
  if (data_.status != kClaimable || !net) return;
  MetaLinks::RequestLock(true);
  engine::Handle<SignItem> self = this;
  engine::Handle<NetManager> backend = net;
  const int day = data_.signInDays;
  MetaLinks::ShowRewardAd(
      [self, backend, day] {
        if (!backend) return MetaLinks::RequestLock(false);
        auto onSuccess = [self, day](int reward) {
          MetaLinks::RequestLock(false);
          if (GlobalUI* ui = GlobalUI::instance()) ui->ShowReward(reward);
          MarkClaimed(day);
          if (self) self->UpdateStatus(kClaimed);
          EvtSvc::Broadcast(EvtID::UI_Menu_RedPointIcon_Sign, false);
        };
        backend->GetSignIn(onSuccess, {});
      },
      [](KvAdError) { MetaLinks::RequestLock(false); });
}
