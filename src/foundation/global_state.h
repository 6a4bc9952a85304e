#pragma once

// Process-wide state shared by start-up, the banner rule and the deep-link routes.
enum class GameState { Null = 0, LOADING = 1, HOME = 2, GAME = 3 };
enum class ADState { Null = 0, Inited = 1 };
enum class UIState {
  Null = 0,
  SHOP = 1,
  TASK = 2,
  LOGIN = 3,
  CHEST = 4,
  LUCK = 5,
  GIFTCARD = 6,
  SETTING = 7
};
enum class GamingState { Null = 0, PAUSE = 1, PLAYING = 2 };

struct GlobalState {
  static inline GameState gameState = GameState::Null;
  static inline ::ADState ADState = ::ADState::Null;
  static inline UIState uIState = UIState::Null;
  static inline GamingState gamingState = GamingState::Null;

  // Back to process start, for a test that boots a fresh game.
  static void Reset() {
    gameState = GameState::Null;
    ADState = ::ADState::Null;
    uIState = UIState::Null;
    gamingState = GamingState::Null;
  }
};
