#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"

// Binds the button on its object to operations of the offline menus and of the level HUD, as a scene
// writes them: objects to show and to hide, then named operations in order, each "Type.Operation" or
// "Type.Operation:number". The operation's component is found in the loaded scenes by type.
//
//   <MenuAction show="Popups/rankMenu" calls="MainMenu.PlayClickSFX,MainMenu.RankInf"/>
class MenuAction : public engine::Component {
 public:
  using Operation = std::function<void(int argument)>;

  void Configure(engine::Fields& fields) override;
  void Awake() override;

  // Runs what a press runs.
  void Run();

  // Whether `call` names a known operation (the scene check uses it).
  static bool Known(const std::string& call);

 private:
  std::vector<std::string> calls_;
  std::vector<engine::Handle<engine::Object>> show_, hide_;
};
