#pragma once

#include <string>
#include <vector>

#include "backend/wire_records.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One day of the sign-in calendar: the day, its gold, and either the claimed mark, the claim button (the
// day that can be claimed today) or neither. Claiming costs a rewarded advert.
class SignItem : public engine::Component {
 public:
  void Configure(engine::Fields& fields) override;
  void Start() override;
  // Follows its day in the player state's calendar, which a claim's reply writes.
  void Update() override;

  void Init(const SignInConfigVOS& data);
  void UpdateLang(int day);
  void UpdateStatus(int status);
  void Claim();

  int status() const { return data_.status; }

 private:
  engine::Handle<engine::Text> tip, rewardNum, getBtnText;
  engine::Handle<engine::Image> bg;
  engine::Handle<engine::Button> getBtn;
  engine::Handle<engine::Object> completeIcon;
  std::vector<std::string> bgs;
  SignInConfigVOS data_;
};
