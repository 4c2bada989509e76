// The fish tank in the menu: pets from the hunt's catches, the page that shows them, oxygen and
// deaths over time the game was closed, food eaten by the right diet and paid for once, the
// refill offer, taps through the tank's picture, the revive question's answers, and the save
// on disk after every change to the pets.

#include <gtest/gtest.h>

#include <map>

#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "data/my_data.h"
#include "engine/anim/animator.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/window/screen.h"
#include "hunt/birds/bird_base.h"
#include "menus/catalogue/showfish.h"
#include "menus/tank/foodbasic.h"
#include "menus/tank/refresh_trophy_panel.h"
#include "menus/tank/trophy_fish_ui.h"
#include "menus/tank/trophy_show_money.h"
#include "menus/tank/tank_rules.h"
#include "tank_fixture.h"

namespace menus_test {

ENGINE_REGISTER_COMPONENT(ReviveQuestionProbe);

namespace {

using core::AudioType;
using core::UIPanelType;
using HungerState = menus::show_fish::hunger_state;

// A missing icon, one hidden by itself or by a parent, and one showing another state all count as
// not shown, so this is true only while the page is up.
bool IconShows(const menus::show_fish& pet, int state) {
  return pet.uiclas && pet.uiclas->GetObject().ActiveInHierarchy() && pet.uiclas->states == state;
}

// ---- pets from the hunt ----

TEST_F(TankTest, EveryTwentiethBirdOrFishTakenBecomesAPetOfItsKind) {
  Open();
  core::TrophyPanelBase& tank = *core::TrophyPanelBase::Single();
  // The count runs across kinds: these 19 barracudas only bring the next pet nearer and have no
  // say in what it will be.
  for (int i = 0; i < 19; ++i) tank.getfish(kBarracuda);
  EXPECT_TRUE(Save().fishlist.empty()) << "the 19th is not enough";
  EXPECT_EQ(Save().killfish, 19);
  EXPECT_FALSE(PlayedSound(AudioType::奖杯获得));
  tank.getfish(kSalmon);
  ASSERT_EQ(Save().fishlist.size(), 1u);
  EXPECT_EQ(Save().fishlist[0].fishid, kSalmon) << "the kind of the 20th";
  EXPECT_EQ(Save().fishlist[0].id, 0);
  EXPECT_FALSE(Save().fishlist[0].isdie);
  EXPECT_EQ(Save().killfish, 0);
  EXPECT_EQ(Save().getfishid, 1);
  EXPECT_TRUE(PlayedSound(AudioType::奖杯获得));
  ASSERT_EQ(OnDisk().fishlist.size(), 1u) << "written at once: a game killed now keeps its pet";
  // The counter went back to 0 with the first pet, so a full twenty more are needed. The new pet
  // takes its id from getfishid, which had moved on to 1.
  for (int i = 0; i < 20; ++i) tank.getfish(kClownfish);
  ASSERT_EQ(Save().fishlist.size(), 2u);
  EXPECT_EQ(Save().fishlist[1].id, 1);
}

TEST_F(TankTest, ABirdOrFishKilledInAHuntCountsTowardTheNextPet) {
  Open();
  engine::SceneObject* bird = world_.CreateObject("bird");
  auto* target = bird->AddComponent<hunt::BirdBase>();
  // The enemy table has to be loaded before the lookup of kind 16 below, whose result is
  // dereferenced at once.
  data::MyData::InitMyData();
  target->SetBirdEnemyData(10, 0, 0, 30, 16, 1, 0, 90);
  target->SetBird(*data::MyData::GetEnemyDataByID(16), 10, 20, {}, 5, 20, 4, 8, 0, [] {});
  // With nineteen already counted, this single kill completes the twenty and its kind becomes the
  // pet's.
  Save().killfish = 19;
  target->Attacked(30, engine::RaycastHit{});
  ASSERT_EQ(Save().fishlist.size(), 1u);
  EXPECT_EQ(Save().fishlist[0].fishid, 16);
  target->Attacked(30, engine::RaycastHit{});  // dead already: counted once
  // The new pet reset the counter to 0. Had the second hit on the dead bird counted too, it would
  // stand at 1.
  EXPECT_EQ(Save().killfish, 0);
}

TEST_F(TankTest, ANewPetIsShownOverTheMenuUntilItsAnimationEnds) {
  Open();
  // The search includes inactive objects, since the display stays hidden until there is a new pet
  // to show.
  auto* display = world_.FindObjectOfType<menus::showfish>(true);
  ASSERT_NE(display, nullptr);
  Save().killfish = 19;
  core::TrophyPanelBase::Single()->getfish(kSalmon);
  ASSERT_TRUE(Tank().getfishanm);
  engine::SceneObject& picture = Tank().getfishanm->GetObject();
  EXPECT_TRUE(picture.ActiveInHierarchy());
  EXPECT_TRUE(display->GetObject().ActiveInHierarchy());
  EXPECT_EQ(display->data.id, kSalmon);
  EXPECT_EQ(display->text_Name->text(), "Salmon");
  Run(1);
  EXPECT_GT(picture.GetTransform().LocalScale().x, 0.9f) << "popped in";
  // A positive result means the picture went away by itself within the 200 frames, with no tap or
  // call to close it.
  EXPECT_GT(FramesUntil([&] { return !picture.ActiveInHierarchy(); }, 200), 0) << "the animation ends it";
  EXPECT_FALSE(display->GetObject().ActiveInHierarchy());
  // A second pet through the same display must replace the salmon's model, not join it on the
  // turntable.
  Save().killfish = 19;
  core::TrophyPanelBase::Single()->getfish(kClownfish);
  Step();
  EXPECT_EQ(display->fishposition->ChildCount(), 1) << "one model at a time";
}

TEST_F(TankTest, TheNewPetDisplayTurnsItsPetAboutTheUprightAHundredDegreesASecond) {
  Open();
  auto* display = world_.FindObjectOfType<menus::showfish>(true);
  ASSERT_NE(display, nullptr);
  Save().killfish = 19;
  core::TrophyPanelBase::Single()->getfish(kSalmon);
  Step();
  const engine::Transform& turntable = display->fishposition->GetTransform();
  // A copy, because turntable refers to the live transform and goes on turning during the run.
  const engine::Quaternion before = turntable.Rotation();
  Run(0.5f);
  // Half a second at 100 degrees a second is 50 degrees. The tolerance of 2.5 allows for about one
  // frame more or less.
  EXPECT_NEAR(engine::Quaternion::Angle(before, turntable.Rotation()), 50, 2.5f);
  // The angle alone does not tell the axis. Only a turn about the vertical leaves the up direction
  // where it was, so its y stays 1.
  const engine::Vector3 up = turntable.Rotation() * engine::Vector3{0, 1, 0};
  EXPECT_NEAR(up.y, 1, 1e-3f) << "about its vertical axis only";
}

// ---- the page ----

TEST_F(TankTest, ShowingThePageBringsUpTheTankWithOnePetPerRecord) {
  // The ids have a gap, as they do after a pet was given up, so pets have to be found by id and
  // not by their place in the list.
  WriteSave({{.id = 0, .fishid = kClownfish}, {.id = 3, .fishid = kSalmon}, {.id = 4, .fishid = kBarracuda}}, 240,
            kStart);
  Open();
  EXPECT_TRUE(Tank().fishlist.empty()) << "made when the page first shows";
  EXPECT_FALSE(Tank().scene->ActiveSelf());
  ShowTank();
  ASSERT_EQ(Tank().fishlist.size(), 3u);
  EXPECT_TRUE(Tank().scene->ActiveSelf());
  EXPECT_FALSE(Tank().emptyHint->ActiveSelf());
  for (int id : {0, 3, 4}) {
    ASSERT_NE(Pet(id), nullptr) << id;
    EXPECT_EQ(Pet(id)->speed, 2.5f) << "set up as the scene woke";
    EXPECT_TRUE(Pet(id)->UIObj) << "with its icon";
  }
  EXPECT_FLOAT_EQ(Pet(3)->GetTransform().LocalScale().x, 1.0f * 0.25f) << "the kind's size x 0.25";
  // Going to another page hides the tank but keeps its pets. Coming back must show the same three
  // and not build a second set from the records.
  Click(Menu().btn_Stage);
  EXPECT_FALSE(Tank().scene->ActiveSelf()) << "hidden with the page";
  ShowTank();
  EXPECT_EQ(Tank().fishlist.size(), 3u) << "made once";
}

TEST_F(TankTest, AnEmptyTankSaysHowToGetAPet) {
  Open();
  ShowTank();
  EXPECT_TRUE(Tank().emptyHint->ActiveInHierarchy());
  EXPECT_EQ(Tank().oxygen_show->text(), ":0/240") << "a new save has no oxygen";
}

TEST_F(TankTest, PetsSwimAndNeverLeaveTheSwimBox) {
  std::vector<data::SaveFishData> pets;
  // Six different kinds, 22 to 27, so that the box is tried with more than one pet's size and
  // speed.
  for (int i = 0; i < 6; ++i) pets.push_back({.id = i, .fishid = 22 + i});
  WriteSave(pets, 240, kStart);
  Open();
  ShowTank();
  std::vector<engine::Vector3> start;
  for (const auto& pet : Tank().fishlist) start.push_back(pet->GetTransform().Position());
  for (int frame = 0; frame < 1500; ++frame) {
    Step();
    for (const auto& pet : Tank().fishlist) {
      const engine::Vector3 p = pet->GetTransform().Position();
      // ClampToBox returns a point unchanged only when it lies inside the box, so exact equality
      // is the test for being inside.
      ASSERT_EQ(Tank().ClampToBox(p), p) << pet->data.name << " left the box at frame " << frame;
    }
  }
  // Guards against an empty success: pets that never moved would also have stayed in the box.
  for (size_t i = 0; i < start.size(); ++i)
    EXPECT_GT(engine::Vector3::Distance(start[i], Tank().fishlist[i]->GetTransform().Position()), 0.1f);
}

TEST_F(TankTest, APetSwimsWithItsKindsSwimClip) {
  WriteSave({{.id = 0, .fishid = kSalmon}, {.id = 1, .fishid = kClownfish}}, 240, kStart);  // a model, a stand-in
  Open();
  ShowTank();
  for (int id : {0, 1}) {
    menus::show_fish& pet = *Pet(id);
    ASSERT_TRUE(pet.model);
    ASSERT_TRUE(pet.anm);
    EXPECT_TRUE(pet.anm->GetCurrentAnimatorStateInfo().IsName("1")) << pet.data.name;
    EXPECT_TRUE(pet.anm->GetCurrentAnimatorStateInfo().loop) << pet.data.name;
    engine::SceneObject* tail = pet.model->FindDescendant("Tail");
    // The tail is looked up below the pet's model, and the test stops here if it is absent because
    // the samples below dereference it.
    ASSERT_NE(tail, nullptr) << pet.data.name << ": the model's parts are under the pet's model";
    std::vector<engine::Quaternion> poses;
    for (int i = 0; i < 5; ++i) {
      Step(3);
      // The local rotation is sampled so that the pet's own turning as it swims does not pass for
      // a beating tail.
      poses.push_back(tail->GetTransform().LocalRotation());
    }
    float turned = 0;
    // Keeps the largest turn away from the first sample. One later sample may catch the tail back
    // where it began without failing the test.
    for (size_t i = 1; i < poses.size(); ++i) turned = std::max(turned, engine::Quaternion::Angle(poses[0], poses[i]));
    EXPECT_GT(turned, 5) << pet.data.name << ": its tail beats";
  }
}

// Every bird and fish kind has its art in content now: a stand-in shows only for content
// that lacks a kind's model.
TEST_F(TankTest, APetShowsItsKindsOwnModelAtItsFinestDetail) {
  WriteSave({{.id = 0, .fishid = kSalmon}, {.id = 1, .fishid = kClownfish}, {.id = 2, .fishid = kBarracuda}}, 240,
            kStart);
  Open();
  ShowTank();
  for (int id = 0; id < 3; ++id) {
    // Looking up a name that was never drawn gives false. A missing body therefore fails below,
    // while the coarser copy may be either absent or switched off.
    std::map<std::string, bool> drawn;
    for (auto* renderer : Pet(id)->model->GetComponentsInChildren<engine::render::Renderer>(true))
      drawn[renderer->GetObject().Name()] = renderer->Enabled();
    EXPECT_TRUE(drawn["body"]) << "pet " << id << ": its kind's own body";
    EXPECT_FALSE(drawn["body_LOD1"]) << "pet " << id << ": without its coarser copy on top";
    EXPECT_EQ(Pet(id)->model->FindDescendant("SkinBody"), nullptr) << "pet " << id << ": no stand-in";
  }
}

// ---- oxygen and deaths on the wall clock ----

TEST_F(TankTest, OxygenRunsOutAndPetsDieOverHoursWithTheGameClosed) {
  WriteSave({{.id = 0, .fishid = kClownfish}, {.id = 1, .fishid = kSalmon}}, 240, kStart);
  // The oxygen ends at 24 h and the first death falls due at 27 h. The extra minute carries the
  // clock past that limit, which must be exceeded and not just met.
  SetNow(kStart.AddHours(27).AddMinutes(1));  // 24 h of oxygen, then 3 h without
  Open();
  // Opening the game already counts the oxygen used while it was closed, before the tank's page
  // has been shown.
  EXPECT_EQ(Save().nowOxygen, 0);
  EXPECT_TRUE(Save().lasttimeend);
  EXPECT_FALSE(Save().fishlist[0].isdie) << "deaths wait until the pets' objects exist";
  ShowTank();
  // The rules run once every kTickSeconds while the tank is up, so this waits for one tick with a
  // little to spare.
  Run(menus::tank::kTickSeconds + 0.1f);
  EXPECT_TRUE(Record(0)->isdie) << "the first pet in tank order dies first";
  EXPECT_FALSE(Record(1)->isdie);
  EXPECT_EQ(Pet(0)->hunstate, HungerState::die);
  EXPECT_TRUE(IconShows(*Pet(0), menus::TrophyFishUI::kOxygen));
  EXPECT_TRUE(OnDisk().fishlist[0].isdie) << "a death is written at once";
  EXPECT_EQ(Tank().oxygen_show->text(), ":0/240");
  // The second death is due at 30 h, three hours after the first one's due time and not after the
  // tick that carried it out.
  SetNow(kStart.AddHours(30).AddMinutes(2));
  Run(menus::tank::kTickSeconds + 0.1f);
  EXPECT_TRUE(Record(1)->isdie);
}

TEST_F(TankTest, AClockSetBackNeverKillsAPetNorUsesOxygen) {
  // The whole save is written by hand here because the tank must already be out of oxygen, with
  // the time it ran out on record. getfishid is 1 since id 0 is taken.
  data::SaveData save;
  save.fishlist = {{.id = 0, .fishid = kClownfish}};
  save.getfishid = 1;
  save.nowOxygen = 0;
  save.lasttimeend = true;
  save.lastendtimedate = Local(kStart);
  save.lastchange = Local(kStart);
  WriteSave(save);
  // Both saved times now lie thirty days in the future.
  SetNow(kStart.AddDays(-30));
  Open();
  ShowTank();
  Run(3 * menus::tank::kTickSeconds);
  EXPECT_FALSE(Record(0)->isdie);
  SetNow(kStart.AddDays(-30).AddHours(2.9));
  Run(menus::tank::kTickSeconds + 0.1f);
  EXPECT_FALSE(Record(0)->isdie) << "the jump back counts as no time";
  // The clock is still weeks before the saved time, yet the pet dies: the count without oxygen was
  // restarted from the moment the game first saw the earlier clock.
  SetNow(kStart.AddDays(-30).AddHours(3.1));
  Run(menus::tank::kTickSeconds + 0.1f);
  EXPECT_TRUE(Record(0)->isdie) << "three hours of the clock's new time do";
}

// ---- the buttons ----

TEST_F(TankTest, OxygenCostsTwentyOfItsMeterAndAddsTen) {
  Open();
  ShowTank();
  Click(Tank().addoxygenbut);
  EXPECT_EQ(Tank().oxygen_show->text(), ":10/240");
  // A new save's meter is full at 400, so one purchase leaves 380 and the button's picture at 0.95
  // of its fill.
  EXPECT_EQ(Save().oxygen_frequency, 380);
  EXPECT_FLOAT_EQ(Tank().addoxyimage->fillAmount, 380.0f / 400);
  EXPECT_TRUE(PlayedSound(AudioType::气泡));
  EXPECT_NE(Tank().scene->Find("Bubbles(Clone)"), nullptr) << "bubbles rise";
  Run(5.2f);
  EXPECT_EQ(Tank().scene->Find("Bubbles(Clone)"), nullptr) << "for 5 s";
  // Set just under the limit, so that the next ten would reach 245 and have to be cut off at 240.
  Save().nowOxygen = 235;
  Click(Tank().addoxygenbut);
  EXPECT_EQ(Save().nowOxygen, 240);
}

TEST_F(TankTest, AMeterBelowTwentyOpensTheRefillOfferAndItsVideoFillsEveryMeter) {
  Open();
  ShowTank();
  // Just one short of the price, while the other two meters are still full.
  Save().food2_frequency = 19;
  Click(Tank().addfood2);
  EXPECT_EQ(Save().food2_frequency, 19);
  EXPECT_EQ(Tank().scene->Find("Food(Clone)"), nullptr) << "no pellet";
  auto* offer = TopPanel<menus::RefreshTrophyPanel>();
  ASSERT_NE(offer, nullptr);
  Run(0.3f);
  Click(offer->btn_AD);
  EXPECT_EQ(Sdk().rewardedRequests, 1);
  EXPECT_EQ(Game().WhitchAd, 11);
  // Lowered after the video was asked for, so that the reward is seen to fill a meter other than
  // the one that opened the offer.
  Save().oxygen_frequency = 3;
  // The test's SDK only records the request. The broadcast plays the part of the finished video.
  core::EventCenter::Broadcast(core::EventTypeEnum::ADAddenergy);
  EXPECT_EQ(Save().oxygen_frequency, 400);
  EXPECT_EQ(Save().food1_frequency, 400);
  EXPECT_EQ(Save().food2_frequency, 400);
  EXPECT_FLOAT_EQ(Tank().addfood2image->fillAmount, 1);
  EXPECT_EQ(Panels().Top(), nullptr) << "the offer closes";
}

TEST_F(TankTest, TheMetersRefillByFiveEveryFiveSecondsOfRealTime) {
  Open();
  ShowTank();
  Save().food1_frequency = 0;
  // At this scale the ten seconds below are only a tenth of a second of game time, in which no
  // tick would fall. Two ticks of five each show that real time is counted.
  world_.SetTimeScale(0.01f);  // a bullet camera's slow motion does not slow the clock
  Run(2 * menus::tank::kTickSeconds + 0.1f);
  world_.SetTimeScale(1);
  EXPECT_EQ(Save().food1_frequency, 10);
  EXPECT_FLOAT_EQ(Tank().addfood1image->fillAmount, 10.0f / 400);
}

// ---- food ----

TEST_F(TankTest, APelletIsClaimedByAHungryPetOfItsDietAndEaten) {
  WriteSave({{.id = 0, .fishid = kBarracuda}, {.id = 1, .fishid = kClownfish}}, 240, kStart);
  Open();
  ShowTank();
  Click(Tank().addfood1);  // plants
  EXPECT_EQ(Save().food1_frequency, 380);
  EXPECT_TRUE(PlayedSound(AudioType::撒鱼饵));
  engine::SceneObject* pellet = Tank().scene->Find("Food(Clone)");
  ASSERT_NE(pellet, nullptr);
  EXPECT_EQ(pellet->GetComponent<menus::foodbasic>()->type, 0);
  // 650 frames are the 13 s a pellet lasts. The hunger field counts up as a pet eats, so above 0
  // means it has been fed.
  ASSERT_GT(FramesUntil([&] { return Record(1)->hunger > 0; }, 650), 0) << "eaten within its 13 s";
  // One pellet adds 10, which is all a clownfish holds. A salmon is full only at 30.
  EXPECT_EQ(Record(1)->hunger, 10);
  EXPECT_EQ(Record(0)->hunger, 0) << "a meat eater leaves plants alone";
  EXPECT_TRUE(PlayedSound(AudioType::鱼吃东西));
  EXPECT_EQ(Pet(1)->hunstate, HungerState::full) << "full at its atk";
  EXPECT_TRUE(IconShows(*Pet(1), menus::TrophyFishUI::kMoney));
  Step();
  EXPECT_EQ(Tank().scene->Find("Food(Clone)"), nullptr);
  EXPECT_EQ(OnDisk().fishlist[1].hunger, 10) << "a full pet is written at once";
}

TEST_F(TankTest, AFullPetIgnoresPelletsAndOneNobodyWantsSinksAndGoesAfterThirteenSeconds) {
  // Ten is a clownfish's full measure, so the only pet in the tank has no wish for the pellet.
  WriteSave({{.id = 0, .fishid = kClownfish, .hunger = 10}}, 240, kStart);
  Open();
  ShowTank();
  Click(Tank().addfood1);
  // Held by a reference that turns false once the pellet is destroyed. A plain pointer would be
  // left dangling by the end of the test.
  engine::Ref<engine::SceneObject> pellet(Tank().scene->Find("Food(Clone)"));
  ASSERT_TRUE(pellet);
  const float top = pellet->GetTransform().Position().y;
  Run(12.5f);
  ASSERT_TRUE(pellet);
  EXPECT_FALSE(pellet->GetComponent<menus::foodbasic>()->eatfish);
  EXPECT_LT(pellet->GetTransform().Position().y, top - 2) << "it sank";
  // Clamping a point far below the box gives the height of its floor, which the pellet may reach
  // but not pass.
  EXPECT_GE(pellet->GetTransform().Position().y, Tank().ClampToBox({0, -1e9f, 0}).y) << "down to the floor";
  // This brings the pellet's age to 13.1 s, just past its life.
  Run(0.6f);
  EXPECT_FALSE(pellet);
}

TEST_F(TankTest, OnlyOneOfTwoHungryPetsClaimsAPellet) {
  WriteSave({{.id = 0, .fishid = kClownfish}, {.id = 1, .fishid = kSalmon}}, 240, kStart);
  Open();
  ShowTank();
  Click(Tank().addfood1);
  auto* pellet = Tank().scene->Find("Food(Clone)")->GetComponent<menus::foodbasic>();
  // Both plant eaters are put at the same distance from the pellet, one on each side, so neither
  // has a head start.
  Park(*Pet(0), pellet->GetTransform().Position() + engine::Vector3{0.5f, -0.5f, 0});
  Park(*Pet(1), pellet->GetTransform().Position() + engine::Vector3{-0.5f, -0.5f, 0});
  // Called directly so that the choice is made now, before the pets swim off from where they were
  // put.
  pellet->FindEater();
  ASSERT_TRUE(pellet->eatfish);
  const int claimed = Pet(0)->food ? 1 : 0;
  // Exactly one pet may hold the pellet, and the pellet must name that same pet as its eater. A
  // claim known to one side only would fail here or on the next check.
  EXPECT_EQ(static_cast<bool>(Pet(0)->food) + static_cast<bool>(Pet(1)->food), 1);
  EXPECT_EQ(pellet->eatfish.Get(), Pet(claimed == 1 ? 0 : 1));
}

TEST_F(TankTest, APetsDietFollowsItsAttackRatio) {
  WriteSave({{.id = 0, .fishid = kClownfish}}, 240, kStart);
  Open();
  ShowTank();
  menus::show_fish& pet = *Pet(0);
  const struct {
    int attackRatio;
    bool plants, meat;
  } cases[] = {{0, true, false}, {49, true, false}, {50, false, false}, {51, false, true}, {100, false, true}};
  for (const auto& c : cases) {
    pet.data.attackRatio = c.attackRatio;
    // The argument is a pellet's type, 0 for plants and 1 for meat.
    EXPECT_EQ(pet.Eats(0), c.plants) << c.attackRatio;
    EXPECT_EQ(pet.Eats(1), c.meat) << c.attackRatio;
  }
}

// ---- taps and payouts ----

TEST_F(TankTest, ATapRayThroughTheTanksPictureHitsThePetUnderIt) {
  WriteSave({{.id = 0, .fishid = kClownfish, .hunger = 10}, {.id = 1, .fishid = kSalmon, .hunger = 30}}, 240,
            kStart);
  Open();
  ShowTank();
  const engine::Vector3 middle = Tank().trans->GetTransform().Position();
  // Four units apart, so that a ray through one pet cannot also meet the other.
  Park(*Pet(0), middle + engine::Vector3{-2, 0, 0});
  Park(*Pet(1), middle + engine::Vector3{2, 0.5f, 0});
  const int money = Save().Money();
  TapPet(*Pet(1));
  EXPECT_EQ(Save().Money(), money + 300) << "the salmon, 30 x 10";
  EXPECT_EQ(Record(1)->hunger, 0);
  EXPECT_EQ(Record(0)->hunger, 10) << "the clownfish was not hit";
  TapPet(*Pet(0));
  // The clownfish adds its own 10 x 10 to the salmon's 300, which makes 400 in all.
  EXPECT_EQ(Save().Money(), money + 400);
  // A press in the corner of the screen still goes through the picture into the tank, but must pay
  // nothing when it meets no pet.
  Pointer().Down({2, 2});  // the water, nowhere near a pet
  Pointer().Up({2, 2});
  EXPECT_EQ(Save().Money(), money + 400);
}

TEST_F(TankTest, AfterTheWindowChangesShapeATapStillReachesThePetUnderIt) {
  WriteSave({{.id = 0, .fishid = kClownfish, .hunger = 10}, {.id = 1, .fishid = kSalmon, .hunger = 30}}, 240,
            kStart);
  Open();
  ShowTank();
  const engine::Vector3 middle = Tank().trans->GetTransform().Position();
  const int money = Save().Money();
  // One upright and one wide window: a tap mapped with the old shape would miss the pet in at
  // least one of them.
  for (auto [width, height] : {std::pair{540, 960}, std::pair{1280, 720}}) {
    engine::screen::SetSize(width, height);
    Step(2);  // the picture and the frame follow the window
    EXPECT_EQ(Tank().sceneCamer->TargetWidth(), width);
    EXPECT_EQ(Tank().sceneCamer->TargetHeight(), height);
    // The last round's payout emptied the salmon, so both the records and the pets' states are put
    // back to full for each shape.
    Record(0)->hunger = 10;
    Record(1)->hunger = 30;
    Pet(0)->sethun(HungerState::full);
    Pet(1)->sethun(HungerState::full);
    Park(*Pet(0), middle + engine::Vector3{-2, 0, 0});
    Park(*Pet(1), middle + engine::Vector3{2, 0.5f, 0});
    TapPet(*Pet(1));
    EXPECT_EQ(Record(1)->hunger, 0) << "the salmon in " << width << "x" << height;
    EXPECT_EQ(Record(0)->hunger, 10) << "not the clownfish";
  }
  // Two payouts of 300 from the salmon and none from the clownfish.
  EXPECT_EQ(Save().Money(), money + 600);
  // The window size outlives this test, so later ones would otherwise run at 1280x720.
  engine::screen::SetSize(engine::screen::kHeadlessWidth, engine::screen::kHeadlessHeight);
}

TEST_F(TankTest, AFullPetPaysOncePerFillAndAHungryOneOnlyDartsAway) {
  WriteSave({{.id = 0, .fishid = kSalmon, .hunger = 30}}, 240, kStart);
  Open();
  ShowTank();
  menus::show_fish& pet = *Pet(0);
  Park(pet, Tank().trans->GetTransform().Position());
  Run(0.6f);  // its money icon has popped in over it
  const int money = Save().Money();
  // The press lands on the icon over the pet and not on its body, and pays all the same.
  Click(*pet.UIObj);
  EXPECT_EQ(Save().Money(), money + 300);
  EXPECT_EQ(pet.hunstate, HungerState::hunger);
  EXPECT_FALSE(IconShows(pet, menus::TrophyFishUI::kMoney));
  ASSERT_TRUE(pet.ShowMoney);
  EXPECT_TRUE(pet.ShowMoney->Showing());
  EXPECT_EQ(pet.ShowMoney->tex->text(), "300");
  EXPECT_EQ(OnDisk().fishlist[0].hunger, 0) << "the payout is written at once";
  bool logged = false;
  // Looks through every reported event for the parameter, whatever the event is called and
  // wherever it falls in the order.
  for (const auto& e : Sdk().tracked)
    for (const auto& [key, value] : e.parameters) logged = logged || (key == "type" && value == "养鱼24加钱");
  EXPECT_TRUE(logged) << "the money change is reported";
  const engine::Vector3 target = pet.nextv3;
  // The pet is hungry again after the payout, so this tap takes the other path: no money, only a
  // new point to swim to.
  pet.onclick();
  EXPECT_EQ(Save().Money(), money + 300) << "no second payout";
  EXPECT_NE(pet.nextv3, target) << "it darts to a new point";
  Run(1.1f);
  EXPECT_FALSE(pet.ShowMoney->Showing()) << "the figure fades within a second";
}

// ---- revive and give up ----

TEST_F(TankTest, ADeadPetIsRevivedByTheVideoOfItsQuestion) {
  // The dead pet has id 5 but is second in the list, which is why the file on disk is checked at
  // index 1 below.
  WriteSave({{.id = 0, .fishid = kClownfish}, {.id = 5, .fishid = kSalmon, .isdie = true}}, 240, kStart);
  Open();
  ShowTank();
  menus::show_fish& pet = *Pet(5);
  EXPECT_EQ(pet.hunstate, HungerState::die);
  EXPECT_LT(pet.GetTransform().Up().y, -0.99f) << "belly up";
  // Put below the middle so that it has some way to rise. A dead pet comes to rest at one and a
  // half times the box's height scale above the centre.
  Park(pet, Tank().trans->GetTransform().Position() - engine::Vector3{0, 1, 0});
  Run(3);
  const engine::Transform& box = Tank().trans->GetTransform();
  EXPECT_NEAR(pet.GetTransform().Position().y, box.Position().y + 1.5f * box.LocalScale().y, 0.01f)
      << "floated up";
  // Tapping a dead pet remembers its id in Selectid and opens the question. The answer then acts
  // on that id.
  pet.onclick();
  EXPECT_EQ(Tank().Selectid, 5);
  ASSERT_NE(Panels().Top(), nullptr);
  EXPECT_EQ(Panels().Top()->GetObject().Name(), "Revive(Clone)");
  core::EventCenter::Broadcast(core::EventTypeEnum::AdYuRespawn);  // its video (request 10) watched
  EXPECT_EQ(pet.hunstate, HungerState::hunger);
  EXPECT_FALSE(Record(5)->isdie);
  EXPECT_EQ(Record(5)->hunger, 0);
  EXPECT_EQ(Panels().Top(), nullptr) << "the question closes";
  EXPECT_FALSE(OnDisk().fishlist[1].isdie);
  // With the question already answered, the same event must neither open it again nor change a
  // pet.
  core::EventCenter::Broadcast(core::EventTypeEnum::AdYuRespawn);  // another screen's video
  EXPECT_EQ(Panels().Top(), nullptr);
}

TEST_F(TankTest, GivingUpADeadPetRemovesItForGood) {
  WriteSave({{.id = 0, .fishid = kClownfish}, {.id = 5, .fishid = kSalmon, .isdie = true}}, 240, kStart);
  Open();
  ShowTank();
  // Both references are taken while the pet exists, so that they can show afterwards that the pet
  // and its icon were really destroyed.
  engine::Ref<engine::SceneObject> pet(&Pet(5)->GetObject()), icon(Pet(5)->UIObj.Get());
  Pet(5)->onclick();
  // Needs the tap before it, which chose the pet that this answer removes.
  core::TrophyPanelBase::Single()->cline();  // the question's "no"
  Step();
  EXPECT_FALSE(pet);
  EXPECT_FALSE(icon);
  EXPECT_EQ(Tank().fishlist.size(), 1u);
  // The pet has to go from the tank, the save in memory and the file alike, or it would be back at
  // the next start.
  ASSERT_EQ(Save().fishlist.size(), 1u);
  EXPECT_EQ(Save().fishlist[0].id, 0);
  EXPECT_EQ(OnDisk().fishlist.size(), 1u);
}

TEST_F(TankTest, EveryDeadPetCanBeRevivedOrClearedAtOnce) {
  WriteSave({{.id = 0, .fishid = kClownfish, .isdie = true}, {.id = 1, .fishid = kSalmon},
             {.id = 2, .fishid = kBarracuda, .isdie = true}},
            240, kStart);
  Open();
  ShowTank();
  // The living salmon stands between two dead pets and must come through unchanged.
  Tank().reviveall();
  for (int id : {0, 1, 2}) EXPECT_FALSE(Record(id)->isdie) << id;
  // Only this pet is dead again when the tank is cleared, so the two revived or living ones must
  // stay.
  Pet(2)->setdie(true);
  Tank().clinefish();
  ASSERT_EQ(Save().fishlist.size(), 2u);
  EXPECT_EQ(Record(2), nullptr);
}

}  // namespace
}  // namespace menus_test
