/*
 * Runs the prize wheel from the start of a spin to its payout. Awake works out the segment size
 * and writes the amounts, startturn arms the spin, and Update spends index frame by frame until
 * nothing is left. env3 serves both sides: gettag reads the prize from it and ShowTurn copies it
 * to rect, so a change to the angle has to go through env3 or the picture and the payout would
 * part.
 */
#include "menus/wheels/turntable_table.h"

#include <cmath>
#include <string>

#include "core/views/ui_controller_base.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

namespace menus {
namespace {
constexpr float kBudgetPerSecond = 0.2f;
constexpr float kDegreesPerStep = 15;
constexpr float kStepsPerSecond = 60;
constexpr int kPaidCoins = 2;
}  // namespace

void Turntable_table::Describe(engine::FieldList<Turntable_table>& f) {
  f.Field("count", &Turntable_table::count).Field("rect", &Turntable_table::rect);
  f.Field("animcurve", &Turntable_table::animcurve).Field("moneylist", &Turntable_table::moneylist);
  f.Field("moneyTexts", &Turntable_table::moneyTexts);
}

void Turntable_table::Awake() {
  angle = count > 0 ? 360 / count : 360;
  if (rect) env3 = rect->GetTransform().LocalRotation().EulerAngles();
  for (size_t k = 0; k < moneyTexts.size() && k < moneylist.size(); ++k)
    if (moneyTexts[k]) moneyTexts[k]->SetText(std::to_string(moneylist[k]));
}

void Turntable_table::startturn(std::function<void()> paid) {
  vid = std::move(paid);
  start = true;
}

int Turntable_table::gettag() const {
  float z = std::fmod(env3.z, 360.0f);
  // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here.
  if (z < 0) z += 360;
  // With count 7 and angle 51, z = 120 gives segment 2, while z = 358 gives 7, which the loop
  // below wraps to 0.
  int k = static_cast<int>(z / static_cast<float>(angle));
  while (k >= count) k -= count;
  while (k < 0) k += count;
  return k;
}

void Turntable_table::SetTurn(float degrees) {
  env3.z = degrees;
  ShowTurn();
}

void Turntable_table::Update() {
  if (!start) return;
  const float dt = engine::time::Delta();
  index -= dt * static_cast<float>(engine::random::RangeInt(0, 100)) * kBudgetPerSecond;
  if (index <= 0) {
    start = false;
    // The prize is read before this frame's turn is added; a segment without an entry in moneylist
    // pays 0.
    const int t = gettag();
    const int amount = t < static_cast<int>(moneylist.size()) ? moneylist[t] : 0;
    engine::log::Info("幸运转盘" + std::to_string(amount));
    core::UIControllerBase::Instance()->AddMoney(amount, kPaidCoins);
    if (vid) vid();
  }
  // With countnumber 40 and index 10 the curve is read at 0.75. If it returns 1 there, a frame of
  // 1/30 s turns the wheel by 30 degrees.
  const float progress = countnumber > 0 ? 1 - index / countnumber : 1;
  env3.z = std::fmod(env3.z + animcurve.Evaluate(progress) * kDegreesPerStep * dt * kStepsPerSecond, 360.0f);
  ShowTurn();
}

void Turntable_table::ShowTurn() {
  if (rect) rect->GetTransform().SetLocalEulerAngles(env3);
}

ENGINE_REGISTER_COMPONENT(Turntable_table);

}  // namespace menus
