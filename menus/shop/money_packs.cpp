/*
 * Pays out a confirmed money pack by its index in kPacks.
 */
#include "menus/shop/money_packs.h"

#include <string>

#include "core/views/ui_controller_base.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"

namespace menus::money_packs {

void Grant(int index) {
  if (index < 0 || index >= static_cast<int>(kPacks.size())) {
    engine::log::Error("ShopPanel: no money pack " + std::to_string(index));
    return;
  }
  const Pack& pack = kPacks[index];
  core::UIControllerBase::Instance()->AddMoney(pack.money, pack.coins);
  // The flag is only ever set here, so buying packs 1 to 4 later does not bring adverts back.
  if (pack.removesAds) data::SaveData::Instance().RemoveAds = 1;
}

}  // namespace menus::money_packs
