#pragma once
// CallBack<Args...>: a multicast callback list. Invoking it calls its members in the order
// they were added. Members made from the same method of the same target object compare
// equal, which is what removal relies on: a listener removes itself by building a new
// callback for the same method and target.
//
//   auto cb = CallBack<int>::Of(this, &BattlePanel::AddScoreTween);
//   EventCenter::AddListener(EventTypeEnum::AddScore, cb);
//   ...
//   EventCenter::RemoveListener(EventTypeEnum::AddScore, CallBack<int>::Of(this,
//   &BattlePanel::AddScoreTween));
//
// A callback made from a plain callable (a lambda) is equal only to copies of itself.
// CallBack<> (no argument) is written CallBack in the game's own words.

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/events/type_name.h"

namespace core {

template <class... Args>
class CallBack {
 public:
  using Function = std::function<void(Args...)>;

  CallBack() = default;
  // A callable with an identity of its own.
  explicit CallBack(Function function) {
    static std::atomic<unsigned long long> nextId{1};
    Member m;
    m.identity = "fn#" + std::to_string(nextId++);
    m.call = std::move(function);
    members_.push_back(std::move(m));
  }

  // target must outlive the callback's use (listeners remove themselves when destroyed).
  template <class T>
  static CallBack Of(T* target, void (T::*method)(Args...)) {
    Member m;
    m.target = target;
    m.identity.assign(reinterpret_cast<const char*>(&method), sizeof(method));
    m.identity += typeid(T).name();
    m.call = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
    CallBack cb;
    cb.members_.push_back(std::move(m));
    return cb;
  }

  static CallBack Of(void (*function)(Args...)) {
    Member m;
    m.identity.assign(reinterpret_cast<const char*>(&function), sizeof(function));
    m.call = function;
    CallBack cb;
    cb.members_.push_back(std::move(m));
    return cb;
  }

  bool Empty() const { return members_.empty(); }
  size_t Count() const { return members_.size(); }

  // This list followed by other's members.
  CallBack Combine(const CallBack& other) const {
    CallBack out = *this;
    out.members_.insert(out.members_.end(), other.members_.begin(), other.members_.end());
    return out;
  }

  // This list without the last occurrence of other's members (as one run); unchanged when
  // they do not occur.
  CallBack Remove(const CallBack& other) const {
    CallBack out = *this;
    const size_t n = other.members_.size();
    if (n == 0 || n > members_.size()) return out;
    for (size_t start = members_.size() - n + 1; start-- > 0;) {
      bool match = true;
      for (size_t i = 0; i < n && match; ++i) match = members_[start + i].SameAs(other.members_[i]);
      if (match) {
        out.members_.erase(out.members_.begin() + start, out.members_.begin() + start + n);
        return out;
      }
    }
    return out;
  }

  // Calls every member in order. A member that throws ends the call; later ones are skipped.
  void operator()(Args... args) const {
    for (const Member& m : members_) m.call(args...);
  }

  friend bool operator==(const CallBack& a, const CallBack& b) {
    if (a.members_.size() != b.members_.size()) return false;
    for (size_t i = 0; i < a.members_.size(); ++i)
      if (!a.members_[i].SameAs(b.members_[i])) return false;
    return true;
  }

  // "CallBack", "CallBack<int>", "CallBack<int, int>": the name used in the bus's messages.
  static std::string TypeName() {
    if constexpr (sizeof...(Args) == 0) {
      return "CallBack";
    } else {
      std::string names;
      ((names += (names.empty() ? "" : ", ") + core::TypeName<Args>()), ...);
      return "CallBack<" + names + ">";
    }
  }

 private:
  struct Member {
    const void* target = nullptr;
    std::string identity;  // method pointer bytes and class, or a unique id for a callable
    Function call;
    bool SameAs(const Member& o) const { return target == o.target && identity == o.identity; }
  };
  std::vector<Member> members_;
};

}  // namespace core
