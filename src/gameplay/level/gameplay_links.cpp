/*
 * Answers CurrentProfile from the user manager first, then the profile callback, then Profile's
 * own defaults.
 */
#include "gameplay/level/gameplay_links.h"

#include "backend/user_manager.h"

GameplayLinks::Profile GameplayLinks::CurrentProfile() {
  if (const UserManager* user = UserManager::instance())
    return {user->level, user->mode, user->CharacterIdx(), user->suggestPropNum()};
  return profile ? profile() : Profile{};
}
