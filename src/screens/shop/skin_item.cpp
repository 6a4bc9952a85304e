#include "screens/shop/skin_item.h"

#include "backend/net_manager.h"
#include "backend/user_manager.h"
#include "engine/fields.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/i18n.h"
#include "foundation/text_keys.h"
#include "screens/common/list_rows.h"

QB_COMPONENT(SkinItem);

void SkinItem::Configure(engine::Fields& fields) {
  fields.Ref("txtBuy", txtBuy);
  fields.Ref("ImgRole", ImgRole);
  fields.Ref("btnCanBuy", btnCanBuy);
  fields.Ref("btnUse", btnUse);
  fields.Get("spUsing", spUsing);
  fields.Get("spCanChose", spCanChose);
  fields.Get("spRoles", spRoles);
}

void SkinItem::Start() {
  if (btnCanBuy) btnCanBuy->onClick.Add(this, [this] { TouchCanBuy(); });
  if (btnUse) btnUse->onClick.Add(this, [this] { TouchUse(); });
  EvtSvc::AddListener(EvtID::IsUse_Change, this, &SkinItem::SkinIdChange);
  listening_ = true;
}

void SkinItem::OnDestroy() {
  if (listening_) EvtSvc::RemoveListener(EvtID::IsUse_Change, this, &SkinItem::SkinIdChange);
}

void SkinItem::Init(int propId, std::string price, bool isUnlock) {
  propId_ = propId;
  price_ = std::move(price);
  // Named after its skin, so that the rows can be told apart (and tapped by the driver).
  node().SetName("Skin" + std::to_string(propId_));
  const int picture = propId_ - kFirstSkin;
  if (ImgRole && picture >= 0 && picture < static_cast<int>(spRoles.size()))
    ImgRole->SetSprite(spRoles[picture]);
  SetIsUnlock(isUnlock);
  UserManager* user = UserManager::instance();
  const bool inUse = user && user->CharacterIdx() == propId_;
  SetIsUse(inUse);
  ShowUse(inUse, inUse ? kUsingCaption : kChooseCaption);
  if (txtBuy) txtBuy->SetText(price_);
}

void SkinItem::SetIsUnlock(bool value) {
  isUnlock_ = value;
  if (btnCanBuy) btnCanBuy->node().SetActive(!value);
  if (!btnUse) return;
  btnUse->SetInteractable(value);
  // While the unlock button lies over it, the use button is not drawn: the row fades in whole, and a
  // caption under the unlock button would show through it.
  if (auto* group = btnUse->node().GetComponent<engine::CanvasGroup>()) group->SetAlpha(value ? 1.0f : 0.0f);
}

void SkinItem::SetIsUse(bool value) {
  if (value == isUse_) return;
  isUse_ = value;
  if (value)
    if (UserManager* user = UserManager::instance()) user->SetCharacterIdx(propId_);
  ShowUse(value, I18N::Instance().GetString(value ? TextKey::kSkinUsing : TextKey::kSkinChoose));
}

void SkinItem::ShowUse(bool inUse, const std::string& caption) {
  if (!btnUse) return;
  SetButtonFace(btnUse.get(), inUse ? spUsing : spCanChose);
  if (auto* label = btnUse->node().GetComponentInChildren<engine::Text>(true)) label->SetText(caption);
}

void SkinItem::TouchUse() {
  if (!isUnlock_) return;
  SetIsUse(true);
}

void SkinItem::SkinIdChange() {
  UserManager* user = UserManager::instance();
  if (user && user->CharacterIdx() != propId_) SetIsUse(false);
}

void SkinItem::TouchCanBuy() {
  if (isUnlock_ || !NetManager::Active()) return;
  // The skin records are refreshed also when the row has gone meanwhile (the tab left while the answer
  // was on its way), so that the next opening shows the skin as owned.
  engine::Handle<SkinItem> self = this;
  auto onSuccess = [self] {
    if (self) self->SetIsUnlock(true);
    if (NetManager::Active()) NetManager::GetRoleList({}, {});
  };
  NetManager::UnlockSkin(propId_, onSuccess, {});
}
