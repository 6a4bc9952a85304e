#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One skin of the skin tab: its picture, the unlock button with the price while it is locked, and the
// button that makes it the skin in use. A locked skin cannot be chosen.
class SkinItem : public engine::Component {
 public:
  static constexpr int kFirstSkin = 10001;
  // The captions of a freshly built row; a later change takes its text from the string table.
  static constexpr const char* kUsingCaption = "Using";
  static constexpr const char* kChooseCaption = "Choose";

  void Configure(engine::Fields& fields) override;
  void Start() override;
  void OnDestroy() override;

  void Init(int propId, std::string price, bool isUnlock);
  bool IsUnlock() const { return isUnlock_; }
  void SetIsUnlock(bool value);
  bool IsUse() const { return isUse_; }
  void SetIsUse(bool value);

  void TouchUse();
  void TouchCanBuy();

  int propId() const { return propId_; }
  const std::string& price() const { return price_; }

 private:
  void SkinIdChange();
  void ShowUse(bool inUse, const std::string& caption);

  engine::Handle<engine::Text> txtBuy;
  engine::Handle<engine::Image> ImgRole;
  engine::Handle<engine::Button> btnCanBuy, btnUse;
  std::string spUsing, spCanChose;
  std::vector<std::string> spRoles;
  int propId_ = 0;
  std::string price_;
  bool isUnlock_ = false;
  bool isUse_ = false;
  bool listening_ = false;
};
