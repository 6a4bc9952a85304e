/*
 * Switches between the home, mode, level select and game views. Menus are toggled as objects, the
 * game panel goes through ZyTween, and SetOrders moves the piece, target, background and particles
 * in front of or behind each other for the view shown. Each reference is optional and skipped when
 * unset. A separate small component hands its canvas a camera.
 */
#include "gameplay/hud/ui_main_direct.h"

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/canvas.h"
#include "foundation/zy_tween.h"
#include "gameplay/board/init_map.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/menus/ads_manager.h"
#include "gameplay/menus/mode_selection_menu.h"
#include "gameplay/piece/player_controller.h"

QB_COMPONENT(UIMainDirect);
QB_COMPONENT(findcamera);

void UIMainDirect::Configure(engine::Fields& fields) {
  fields.Ref("homeMenu", homeMenu_);
  fields.Ref("modeMenu", modeMenu_);
  fields.Ref("levelSelectMenu", levelSelectMenu_);
  fields.Ref("gameMenu", gameMenu_);
  fields.Ref("GamePanel", gamePanel_);
  fields.Ref("player", player_);
  fields.Ref("target", target_);
  fields.Ref("bgCanvas", bgCanvas_);
  fields.Ref("particle", particle_);
}

// The arguments are sorting orders, where a higher number is drawn on top.
void UIMainDirect::SetOrders(int piece, int target, int background, int particle) {
  if (player_) player_->SetSortingOrder(piece);
  if (target_) target_->SetSortingOrder(target);
  if (bgCanvas_) bgCanvas_->SetSortingOrder(background);
  if (particle_) particle_->SetSortingOrder(particle);
}

void UIMainDirect::ShowGame() {
  if (gamePanel_) ZyTween::ShowView(gamePanel_.get());
  // Piece and target at 9 lie well above the background at 0 and the particles at 1.
  SetOrders(9, 9, 0, 1);
  if (auto* game = GameDataController::Instance()) game->CheckScreenSize();
}

void UIMainDirect::HideGame() {
  auto* map = InitMap::Instance();
  // The skin icon is reached through the piece of the board in play; without a map, piece or
  // controller this step is skipped and the rest still happens.
  if (auto* controller = map && map->player() ? map->player()->GetComponent<PlayerController>() : nullptr)
    if (auto* icon = controller->skinIcon()) icon->SetSortingOrder(0);
  if (gamePanel_) ZyTween::HideView(gamePanel_.get());
  // Piece and target drop to -1, behind the background, which rises to 5 with the particles just
  // above it.
  SetOrders(-1, -1, 5, 6);
}

void UIMainDirect::ShowHome() {
  // Piece and target come up to 4, still one below the background's 5.
  SetOrders(4, 4, 5, 6);
}

// Reached from home or from level select, so both are switched off.
void UIMainDirect::ShowMode() {
  if (modeMenu_) modeMenu_->SetActive(true);
  if (homeMenu_) homeMenu_->SetActive(false);
  if (levelSelectMenu_) levelSelectMenu_->SetActive(false);
  // The list is initialised on each visit, after its menu has been made active.
  if (auto* list = engine::Eng().scenes().FindObjectOfType<ModeSelectionMenu>(true)) list->Init();
  AdsManager::HideBanner();
}

void UIMainDirect::ShowLevelSelect() {
  if (levelSelectMenu_) levelSelectMenu_->SetActive(true);
  if (modeMenu_) modeMenu_->SetActive(false);
}

void findcamera::Configure(engine::Fields& fields) {
  fields.Ref("Canvas", canvas_);
}

void findcamera::Update() {
  // Costs little once the canvas has a camera; until then the lookup is repeated each frame, so
  // the camera may appear later than this component.
  if (!canvas_ || canvas_->worldCamera()) return;
  if (auto* o = engine::Eng().scenes().Find("Main Camera"))
    if (auto* camera = o->GetComponent<engine::Camera>()) canvas_->SetWorldCamera(camera);
}
