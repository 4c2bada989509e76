#pragma once
// An unattended stage run (hunter --stage N --bot, or --replay of a bot's
// input): the verdict report, and the bots when asked for (the aim bot, and the swim bot for
// underwater stages), on one object that outlives the scene loads of the stage's end. The
// finger turns as a tester's hand: no sensitivity setting applies. The run ends once the
// verdict is in and the bot is done (or the replayed input has run out).
//
//   engine::Ref<battle::StageReport> report(battle::AttendStage(world, 1,
//   true));
//   ... run ...
//   std::puts(report->Line().c_str());

namespace engine {
class World;
}

namespace battle {

class StageReport;

StageReport* AttendStage(engine::World& world, int stage, bool withBot);

}  // namespace battle
