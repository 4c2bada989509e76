#pragma once
// EventCenter: the process-wide event bus. Panels subscribe callbacks to an EventTypeEnum
// code; any code broadcasts it with up to five typed arguments, without knowing who listens.
//
// The first listener of a code fixes the code's callback type (arity and argument types);
// every later add, remove and broadcast of that code must use exactly that type. Misuse throws
// std::runtime_error with the bus's fixed message and changes nothing:
//   add of another type
//   "尝试为事件{code}添加不同类型的委托，当前事件所对应的委托是{stored}，要添加的委托类型为{new}" remove, no
//   entry         "移除监听错误：没有事件码{code}" remove, empty entry
//   "移除监听错误：事件{code}没有对应的委托" remove of another type
//   "移除监听错误：尝试为事件{code}移除不同类型的委托，当前委托类型为{stored}，要移除的委托类型为{new}"
//   broadcast, wrong type    "广播事件错误：事件{code}对应委托具有不同的类型"
// A code nobody subscribed to broadcasts silently. When its last listener is removed a code
// leaves the table. Broadcast calls the subscribers in order, synchronously, on a snapshot of
// the list (so a subscriber may unsubscribe itself); an exception from a subscriber passes to
// the broadcaster and skips the subscribers after it.
//
// Broadcast names its argument types explicitly, so that a literal cannot pick a type the
// listeners do not have:  EventCenter::Broadcast<int, int>(EventTypeEnum::Text_BulletNumByString, 3, 12);
// Main thread only; the table lives for the whole process and survives scene loads.

#include <any>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

#include "core/events/call_back.h"
#include "core/events/event_type_enum.h"

namespace core {

class EventCenter {
 public:
  template <class... A>
  static void AddListener(EventTypeEnum eventType, const CallBack<A...>& callBack);
  template <class... A>
  static void RemoveListener(EventTypeEnum eventType, const CallBack<A...>& callBack);
  template <class... A>
  static void Broadcast(EventTypeEnum eventType, std::type_identity_t<A>... args);

  // Whether the code has an entry (for tests and diagnostics).
  static bool HasEntry(EventTypeEnum eventType);
  // Empties the table (tests only: the game never clears it).
  static void ClearForTests();

 private:
  struct Entry {
    std::any callback;  // a CallBack<...>; empty for an entry without listeners
    std::type_index type = std::type_index(typeid(void));
    std::string typeName;
  };
  static std::map<EventTypeEnum, Entry>& m_EventTable();

  static void OnListenerAdding(EventTypeEnum eventType, Entry& entry, std::type_index type,
                               const std::string& typeName);
  static Entry& OnListenerRemoving(EventTypeEnum eventType, std::type_index type,
                                   const std::string& typeName);
  static void OnListenerRemoved(EventTypeEnum eventType);
  [[noreturn]] static void ThrowBroadcastMismatch(EventTypeEnum eventType);
};

// ---- template definitions ----

template <class... A>
void EventCenter::AddListener(EventTypeEnum eventType, const CallBack<A...>& callBack) {
  using Type = CallBack<A...>;
  Entry& entry = m_EventTable()[eventType];
  OnListenerAdding(eventType, entry, std::type_index(typeid(Type)), Type::TypeName());
  Type current = entry.callback.has_value() ? std::any_cast<const Type&>(entry.callback) : Type();
  entry.callback = current.Combine(callBack);
  entry.type = std::type_index(typeid(Type));
  entry.typeName = Type::TypeName();
}

template <class... A>
void EventCenter::RemoveListener(EventTypeEnum eventType, const CallBack<A...>& callBack) {
  using Type = CallBack<A...>;
  Entry& entry = OnListenerRemoving(eventType, std::type_index(typeid(Type)), Type::TypeName());
  Type rest = std::any_cast<const Type&>(entry.callback).Remove(callBack);
  if (rest.Empty())
    entry.callback.reset();
  else
    entry.callback = std::move(rest);
  OnListenerRemoved(eventType);
}

template <class... A>
void EventCenter::Broadcast(EventTypeEnum eventType, std::type_identity_t<A>... args) {
  using Type = CallBack<A...>;
  auto& table = m_EventTable();
  auto it = table.find(eventType);
  if (it == table.end()) return;
  const Type* stored = std::any_cast<Type>(&it->second.callback);
  if (!stored) ThrowBroadcastMismatch(eventType);
  Type snapshot = *stored;
  snapshot(args...);
}

}  // namespace core
