/*
 * Runs coroutines as entries in a pool of slots, each known from outside by an id made of slot and
 * generation. Start runs a routine at once up to its first wait; Suspend then files its id in the
 * queue for that wait, and the matching Resume* pass takes it out and continues the innermost
 * coroutine. Stopping never searches the queues: Finish frees the slot, and ids left behind fail
 * Lookup or the wait-kind check when their turn comes. BeginPhase has to set the frame and clocks
 * first, because deadlines and the one-frame delay are measured from them.
 */
#include "engine/time/routine_scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guarded_call.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (RoutineEntry& e : entries_)
    if (e.root) e.root.destroy();
}

// Returns an empty handle for an empty routine, and id 0 when the routine ended during its first
// run, so there is nothing left to stop.
RoutineHandle RoutineScheduler::Start(Routine routine, const Object* host) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  RoutineEntry& e = entries_[slot];
  e.scheduler = this;
  e.slot = slot;
  // Raised on each reuse, so handles to the slot's former routine stop matching. It is at least 1
  // after the first start, which keeps id 0 from matching slot 0.
  e.generation += 1;
  e.root = h;
  e.leaf = h;
  e.host = host;
  e.alive = true;
  e.wait = WaitKind::None;
  h.promise().entry = &e;
  ++liveCount_;
  uint64_t id = IdOf(e);
  // Listed before the first run, so that a StopAll made by the routine itself finds it.
  byHost_[host].push_back(id);
  Resume(e);
  return {e.alive || e.root ? id : 0};
}

RoutineEntry* RoutineScheduler::Lookup(uint64_t id) {
  // Id 0x0000000300000002 means slot 3, generation 2. A free slot has no root and is refused even
  // when the generation still matches.
  uint32_t slot = static_cast<uint32_t>(id >> 32), gen = static_cast<uint32_t>(id);
  if (slot >= entries_.size()) return nullptr;
  RoutineEntry& e = entries_[slot];
  return (e.generation == gen && e.root) ? &e : nullptr;
}

const RoutineEntry* RoutineScheduler::Lookup(uint64_t id) const {
  return const_cast<RoutineScheduler*>(this)->Lookup(id);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const RoutineEntry* e = Lookup(handle.id);
  return e && e->alive;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  RoutineEntry* e = Lookup(handle.id);
  if (!e || !e->alive) return;
  e->alive = false;
  if (!e->running) Finish(*e);  // a routine stopping itself is freed once it suspends
}

void RoutineScheduler::StopAll(const Object* host) {
  auto it = byHost_.find(host);
  if (it == byHost_.end()) return;
  std::vector<uint64_t> ids = std::move(it->second);
  // The list is taken out first because Finish edits byHost_, which would otherwise change the
  // vector being walked.
  byHost_.erase(it);
  for (uint64_t id : ids) {
    RoutineEntry* e = Lookup(id);
    if (!e) continue;
    e->host = nullptr;  // already unlisted
    e->alive = false;
    if (!e->running) Finish(*e);
  }
}

void RoutineScheduler::Finish(RoutineEntry& e) {
  if (e.host) {
    auto it = byHost_.find(e.host);
    if (it != byHost_.end()) {
      auto& ids = it->second;
      ids.erase(std::remove(ids.begin(), ids.end(), IdOf(e)), ids.end());
      if (ids.empty()) byHost_.erase(it);
    }
  }
  // The entry is cleared and its slot released before the frame is destroyed: destructors of the
  // routine's locals may call back into the scheduler and must find the routine already gone.
  std::coroutine_handle<> root = e.root;
  e.root = {};
  e.leaf = {};
  e.host = nullptr;
  e.alive = false;
  e.condition = nullptr;
  e.wait = WaitKind::None;
  freeSlots_.push_back(e.slot);
  --liveCount_;
  if (root) root.destroy();
}

void RoutineScheduler::Resume(RoutineEntry& e) {
  e.wait = WaitKind::None;
  e.running = true;
  RunningOwnerScope running(e.host);
  e.leaf.resume();
  e.running = false;
  // Ends the routine if it was stopped while running, ran to its end, or came back without
  // registering a wait, since no queue would ever resume it.
  if (!e.alive || e.root.done() || e.wait == WaitKind::None) {
    e.alive = false;
    Finish(e);
  }
}

// Stores a deadline as absolute time on the clock of the current phase; the kinds without a
// duration ignore seconds.
void RoutineScheduler::Suspend(RoutineEntry& e, WaitKind kind, double seconds, std::function<bool()> condition) {
  e.wait = kind;
  e.registeredFrame = frame_;
  uint64_t id = IdOf(e);
  switch (kind) {
    case WaitKind::GameTime: Push(gameTimed_, {gameTime_ + seconds, id}); break;
    case WaitKind::RealTime: Push(realTimed_, {realTime_ + seconds, id}); break;
    case WaitKind::EndOfFrame: endOfFrame_.push_back(id); break;
    case WaitKind::FixedStep: fixedStep_.push_back(id); break;
    case WaitKind::NextFrame: nextFrame_.push_back(id); break;
    case WaitKind::Until:
      e.condition = std::move(condition);
      until_.push_back(id);
      break;
    case WaitKind::None: break;
  }
}

void RoutineScheduler::BeginPhase(uint64_t frame, double gameTime, double realTime) {
  frame_ = frame;
  gameTime_ = gameTime;
  realTime_ = realTime;
}

void RoutineScheduler::ResumeList(std::vector<uint64_t>& list, WaitKind kind) {
  std::vector<uint64_t> current;
  // Resumed routines append to the member list, so the walk goes over a local copy.
  current.swap(list);
  std::vector<uint64_t> keep;
  for (uint64_t id : current) {
    RoutineEntry* e = Lookup(id);
    if (!e || !e->alive || e->wait != kind) continue;
    // A wait registered in frame 7 is kept while frame_ is 7 and becomes eligible in frame 8.
    if (kind != WaitKind::FixedStep && e->registeredFrame >= frame_) {
      keep.push_back(id);
      continue;
    }
    if (kind == WaitKind::Until) {
      bool ready = false;
      if (!GuardedCall(e->host, "a routine's wait condition, which ends the routine",
                       [&] { ready = e->condition(); })) {
        e->alive = false;
        Finish(*e);
        continue;
      }
      if (!ready) {
        keep.push_back(id);
        continue;
      }
      // Cleared before resuming, because the routine may register a new condition that a later
      // reset would wipe out.
      e->condition = nullptr;
    }
    Resume(*e);
  }
  // Waits added while resuming went into `list`; keep the ones not yet due ahead of them.
  keep.insert(keep.end(), list.begin(), list.end());
  list.swap(keep);
}

void RoutineScheduler::Push(TimedQueue& queue, Timed t) {
  // A deadline of 2.505 s goes to bucket 250, which spans 2.50 to 2.51 s.
  queue[static_cast<int64_t>(std::floor(t.until / kBucketSeconds))].push_back(t);
}

void RoutineScheduler::ResumeTimed(TimedQueue& queue, WaitKind kind, double now) {
  // Frame times summed in float drift by a few ulps: a wait due "now" must not slip a frame.
  now += 1e-6;
  const int64_t dueBucket = static_cast<int64_t>(std::floor(now / kBucketSeconds));
  std::vector<Timed> notYet;
  while (!queue.empty() && queue.begin()->first <= dueBucket) {
    // Take the bucket out first: resumed routines may add waits to it.
    std::vector<Timed> bucket = std::move(queue.begin()->second);
    queue.erase(queue.begin());
    for (const Timed& t : bucket) {
      RoutineEntry* e = Lookup(t.id);
      if (!e || !e->alive || e->wait != kind) continue;
      // The last bucket can be only partly due: at 1.234 s bucket 123 is opened, but a wait until
      // 1.238 s must stay.
      if (t.until > now || e->registeredFrame >= frame_) {
        notYet.push_back(t);
        continue;
      }
      Resume(*e);
    }
  }
  // Put back only after the loop; pushed earlier, they would land in a due bucket again and the
  // loop would not end.
  for (const Timed& t : notYet) Push(queue, t);
}

void RoutineScheduler::ResumeFrameWaits() {
  // A routine resumed by one pass may register a wait that a later pass reads; the registeredFrame
  // check holds it until another frame.
  ResumeList(nextFrame_, WaitKind::NextFrame);
  ResumeTimed(gameTimed_, WaitKind::GameTime, gameTime_);
  ResumeTimed(realTimed_, WaitKind::RealTime, realTime_);
  ResumeList(until_, WaitKind::Until);
}

void RoutineScheduler::ResumeAll(std::vector<uint64_t>& list, WaitKind kind) {
  // Waits of this kind registered while resuming belong to the next round (next frame's end,
  // next physics step).
  std::vector<uint64_t> current;
  // No frame check here: a wait for the end of the frame may be met in the frame that registered
  // it, and several fixed steps may share one frame.
  current.swap(list);
  for (uint64_t id : current) {
    RoutineEntry* e = Lookup(id);
    if (e && e->alive && e->wait == kind) Resume(*e);
  }
}

void RoutineScheduler::ResumeEndOfFrame() { ResumeAll(endOfFrame_, WaitKind::EndOfFrame); }
void RoutineScheduler::ResumeFixedStep() { ResumeAll(fixedStep_, WaitKind::FixedStep); }

}  // namespace engine
