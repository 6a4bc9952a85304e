/*
 * Sets the global state to HOME before either panel opens, so code run by their opening already
 * sees it.
 */
#include "startup/home_start_mgr.h"

#include "engine/templates.h"
#include "foundation/global_state.h"
#include "foundation/ui_mgr.h"

QB_COMPONENT(HomeStartMgr);

void HomeStartMgr::Start() {
  GlobalState::gameState = GameState::HOME;
  UIMgr::GetInstance().ShowPanel<BasePanel>("TopPanel", E_UI_Layer::Top);
  UIMgr::GetInstance().ShowPanel<BasePanel>("MainPanel", E_UI_Layer::Mid);
}
