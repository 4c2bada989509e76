#pragma once
// How the battle screens leave: the content and then the panel root shrink to nothing at
// once, with no shrink animation (the next screen is already on its way in).

namespace core {
class UIBase;
}

namespace battle {

void CloseAtOnce(core::UIBase& panel);

}  // namespace battle
