/*
 * Shared helpers for screens that show lists: staging the rows' entrance, clearing a container,
 * resetting scroll positions, changing a button's picture and starting a purchase. They keep no
 * state of their own, and null containers, rows and buttons are passed over.
 */
#include "screens/common/list_rows.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/i18n.h"
#include "foundation/text_keys.h"
#include "foundation/zy_tween.h"
#include "screens/common/button_look.h"
#include "startup/iap_manager.h"

engine::Sequence RevealRows(const engine::Component& owner, const std::vector<engine::Object*>& rows,
                            float first, float step) {
  engine::Sequence sequence(&owner);
  for (size_t k = 0; k < rows.size(); ++k) {
    // A null row still uses up its time slot: with first 0.2 and step 0.1, row 2 appears at 0.4
    // even if row 1 is null.
    if (!rows[k]) continue;
    rows[k]->SetActive(false);
    // The callback runs later, when the row may be destroyed, so it holds a handle to test and not
    // the raw pointer.
    engine::Handle<engine::Object> row = rows[k];
    sequence.InsertCallback(first + static_cast<float>(k) * step, [row] {
      if (row) ZyTween::ShowView(row.get());
    });
  }
  return sequence;
}

std::vector<engine::Object*> ChildrenOf(const engine::Object* container) {
  std::vector<engine::Object*> children;
  if (!container) return children;
  for (const auto& child : container->children())
    if (!child->destroyed()) children.push_back(child.get());
  return children;
}

void DestroyChildren(engine::Object* container) {
  if (!container) return;
  // Works on a copied list, so changes to the container's children during the loop cannot disturb
  // it.
  auto children = ChildrenOf(container);
  std::reverse(children.begin(), children.end());
  for (engine::Object* child : children) {
    child->SetActive(false);
    child->Destroy();
  }
}

void SettleScrolls(engine::Object* root) {
  if (!root) return;
  for (engine::ScrollRect* scroll : root->GetComponentsInChildren<engine::ScrollRect>(true)) {
    engine::Object* content = scroll->content.get();
    if (!content) continue;
    glm::vec3& position = content->transform().localPosition;
    // One NaN or infinite coordinate resets the whole position, because setting the scroll
    // position afterwards may build on the old value.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) position = glm::vec3(0.0f);
    // Stops leftover motion first, so that it cannot carry the list away from the top, which is 1
    // in normalized terms.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1.0f);
  }
}

void SetButtonFace(engine::Button* button, const std::string& sprite) {
  if (!button) return;
  if (auto* look = button->node().GetComponent<ButtonLook>())
    look->SetSprite(sprite);
  else if (auto* face = button->node().GetComponent<engine::Image>())
    face->SetSprite(sprite);
}

void BuyForMoney(const std::string& productId, std::function<void(const std::string&)> success,
                 std::function<void(const std::string&)> fail) {
  if (IAPManager* store = IAPManager::Instance())
    return store->BuyProductByID(productId, std::move(success), std::move(fail));
  // Without a store the failure callback runs before this function returns, and success is never
  // called.
  if (fail) fail(I18N::Instance().GetString(TextKey::kStoreNotReady));
}
