#pragma once
// WeaponOfferPanel: what the four weapon offers share. Each shows one weapon's picture (its
// set-up under the weapon page's WeaponContent, activated while shown as tempObj) with its
// bullets and power from the header-keyed weapon table, and grants it for a rewarded video
// or at once.
//
// A reward button asks GameManager.ShowRewardAD(request) and the panel grants when the ad
// facade broadcasts the request's reward event, which the panel listens for from its first
// frame until it is destroyed; with GameManager.isceshi it grants at once. A reward event
// that arrives while the panel is not open (a late video) grants nothing.
//
// Escape on an offer is its "no" button.

#include "core/events/event_type_enum.h"
#include "core/ui/ui_base.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace engine::ui {
class RawImage;
class Text;
}  // namespace engine::ui

namespace menus {

class WeaponOfferPanel : public core::UIBase {
 public:
  engine::Ref<engine::ui::RawImage> rawImage_Weapon;
  engine::Ref<engine::ui::Text> text_Bullet, text_Power;
  engine::Ref<engine::SceneObject> tempObj;
  int WeaponIndex = 0;

  // Escape: declines the offer.
  virtual void Decline() = 0;
  // Whether the panel is open (entered and not yet closed).
  bool Showing() const { return showing_; }

  void OnEnter() override;
  void OnExit() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  template <class Panel>
  static void DescribeOffer(engine::FieldList<Panel>& f) {
    DescribeBase(f);
    using O = WeaponOfferPanel;
    f.Field("rawImage_Weapon", static_cast<engine::Ref<engine::ui::RawImage> Panel::*>(&O::rawImage_Weapon));
    f.Field("text_Bullet", static_cast<engine::Ref<engine::ui::Text> Panel::*>(&O::text_Bullet));
    f.Field("text_Power", static_cast<engine::Ref<engine::ui::Text> Panel::*>(&O::text_Power));
  }

  // The reward event this panel listens for (AdFreeWeapon...), or none.
  virtual bool RewardEvent(core::EventTypeEnum& code) const { return false; }
  virtual void OnReward() {}

  // Shows weapon id's set-up (by child index) or, byName, the one named after its prefab.
  void ShowWeapon(int id, bool byName = false);
  void HideModel();
  // Swaps the hunter's gun for weapon id (GameManager.ChangeWeapon); a failure is logged.
  static void ChangeWeapon(int id);
  // The reward button's press: the video for request, or the reward at once in test mode.
  void AskForReward(int request);
  // Closes this panel (it must be on top).
  void Close();
  // Wires a button's click to a member of the panel.
  template <class Panel>
  void Wire(const engine::Ref<engine::ui::Button>& button, void (Panel::*action)());

  bool showing_ = false;

 private:
  void RewardArrived();
  bool listening_ = false;
};

template <class Panel>
void WeaponOfferPanel::Wire(const engine::Ref<engine::ui::Button>& button, void (Panel::*action)()) {
  if (!button) return;
  engine::Ref<Panel> self(static_cast<Panel*>(this));
  button->onClick.AddListener([self, action] {
    if (self) (self.Get()->*action)();
  });
}

}  // namespace menus
