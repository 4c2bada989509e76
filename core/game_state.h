#pragma once
// GameState: where the game flow stands. Stage select, the HUD, the result and revive screens
// and the animals' attack callbacks write it; GameManager holds it.

namespace core {

enum class GameState : int { Menu = 0, Battle = 1, Success = 2, Fail = 3, None = 4, Die = 5 };

}  // namespace core
