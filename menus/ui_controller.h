#pragma once
// UIController: the main menu around every hunt, the canvas "UICanvas" under the first
// scene's "DontDestroy" ("Prefabs/UI/MainMenu"), kept across scene loads.
//
// It owns the top bar (money, stars, player name, rank, flag), the bottom bar with the six
// home tabs and the highlight under the active one, the side buttons that push their panels,
// the coin fly-in of every money grant, the slide-away of the menu for a hunt, the failure
// overlay, the trophy flourish, the deferred rating prompt and the menu's tips.
//
// Home pages are not pushed panels: list_HomePanel holds six page objects (0 shop, 1 fish
// tank, 2 stage select, 3 weapons, 4 fish catalogue, 5 settings), switched on and off in
// place; each page's parent carries the tab's panel component (GetPanel). Exactly one page is
// active (LastOpen). A tab click plays the click sound, moves tr_Select under the button
// (covering it, 5 units over below and 4 above), opens the page and runs the tab's step:
// every tab but stage select stops rendering the stage scene behind the menu (shop and fish
// tank also hide their "RedPoint"); stage select stops and resumes it; the catalogue tab
// opens its catalogue on the first kind (HookPanel), whose 3D display goes when another page
// replaces it.
//
// Side buttons push RankPanel, PlayerInfoPanel, FirstPurchasePanel, OnlineRevenuePanel and
// RookiePanel (the air-drop weapon).
//
// Start-up (first frame): the top bar follows the save's Money, PlayerName, Country and
// NowRank; ShowTips broadcasts (one string) show the tip panel; Enter(); and while the
// first-purchase weapon is not owned, the first-purchase gift opens above the menu.
// While a stage's scene loads with no panel open (the black cover after a hunt, a stage chosen
// in the list) the loading spinner shows until the load ends (or for its 6 s at most).
// ShowTurntable shows the post-stage prize wheel's overlay.
// Development key: X opens the rating panel.

#include <memory>
#include <string_view>
#include <vector>

#include "core/ui/ui_panel_type.h"
#include "core/views/ui_controller_base.h"
#include "engine/math/vector.h"
#include "engine/time/routine.h"

namespace core {
class UIBase;
}
namespace engine::render {
class ParticleSystem;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
struct Sprite;
}  // namespace engine::ui

namespace menus {

class JuHuaPanel;
class StagePanel;
class TurntablePanel;

class UIController : public core::UIControllerBase {
 public:
  static UIController* Instance();

  // ---- set-up: the parts of the menu canvas ----
  std::vector<engine::Ref<engine::SceneObject>> list_HomePanel;
  engine::Ref<engine::ui::Button> btn_Shop, btn_Trophy, btn_Stage, btn_Weapon, btn_Hook, btn_Setting;
  engine::Ref<engine::ui::Button> btn_Rank, btn_PlayerInfo, btn_FirstPurchase, btn_OnlineRevenue, btn_Airdrop;
  engine::Ref<engine::ui::Text> text_Rank, text_PlayerName;
  engine::Ref<engine::ui::Text> text_Stars;  // the top bar's total of stars earned
  engine::Ref<engine::ui::Image> image_Country;
  std::vector<std::shared_ptr<engine::ui::Sprite>> list_County;  // every flag; SaveData.Country indexes it
  engine::Ref<engine::ui::RectTransform> tr_Select;
  engine::Ref<engine::ui::RectTransform> tr_UpPanel, tr_DownPanel;
  engine::Ref<engine::SceneObject> tr_AirdropPos;
  engine::Ref<engine::SceneObject> item_AddMoneyTween, tr_AddMoneyPanel;
  engine::Ref<engine::ui::CanvasGroup> M_GameFailedCanvasGroup;
  engine::Ref<engine::ui::Image> M_GameFailedImage, M_FailImage;
  engine::Ref<engine::render::ParticleSystem> Guang;
  engine::Ref<engine::ui::Image> blackBg;
  engine::Ref<StagePanel> stagePanel;  // "StagePanel" in content
  engine::Ref<TurntablePanel> turntable;  // the post-stage prize wheel's overlay
  engine::Ref<menus::JuHuaPanel> JuHuaPanel;  // the loading spinner
  // Where the bars rest while the menu shows and while a hunt runs (anchored positions).
  engine::Vector2 downPanelShown{0, 100}, downPanelHidden{0, -156};
  engine::Vector2 upPanelShown{0, 0}, upPanelHidden{0, 200};

  // ---- run-time ----
  engine::Ref<engine::ui::Button> LastClick;
  engine::Ref<engine::SceneObject> LastOpen;

  static void Describe(engine::FieldList<UIController>& f);

  // The panel component on the parent of the type's home page (ShopPanel 0, TrophyPanel 1,
  // StagePanel 2, WeaponPanel 3, HookPanel 4, SettingPanel 5); null for any other type or a
  // page without one.
  core::UIBase* GetPanel(core::UIPanelType type) const;

  // ---- core::UIControllerBase ----
  void AddMoney(int money, int count) override;
  void Enter() override;
  void HideDownPanel(float time) override;
  void ShowDownPanel(float time) override;
  void GameFailedExit() override;
  bool HasFailureOverlay() const override { return static_cast<bool>(M_GameFailedCanvasGroup); }
  void ShowRate() override;
  void ShowHomePage(int index) override;
  void ShowTurntable() override;

  // Waits until a trophy is won (GameManager.GetTrophy) and the game is back in the menu,
  // then plays the flourish: the glow, the trophy growing from 0 to 1.5 in 0.7 s at the
  // centre, and 0.2 s later shrinking while it flies into the fish-tank tab (0.5 s).
  void ShowTrophy(int index) override;
  // Shows the air-drop button drifting for good: a 2 s rock to 10 degrees and an 8 s slide to
  // tr_AirdropPos, both back and forth.
  void AirdropMove();
  // The tip panel with str.
  void ShowTips(std::string str);
  // A tab click: the highlight, the page and the tab's own step. Also what the tests press.
  void ClickTab(engine::ui::Button& tab);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void WireButtons();
  void InitDisplay();
  void Display(std::string_view property);
  void RefreshStars();
  void Highlight(engine::ui::Button& tab);
  void MenuBtnOpen(engine::SceneObject& page);
  void TabStep(engine::ui::Button& tab);
  void SetFailureOverlay(bool shown);
  void ShowFlag();
  engine::Routine BannerSoon();
  engine::Routine TrophyWhenBack();
  engine::Routine RateWhenBack();

  int saveSubscription_ = 0;
  void FollowLoading();

  bool subscribed_ = false;
  bool listeningTips_ = false;
  bool loading_ = false;  // the spinner's load is under way
};

}  // namespace menus
