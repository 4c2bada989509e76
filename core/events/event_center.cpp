/*
 * Holds the parts of the event bus that do not depend on argument types: the table, the type
 * checks and the error texts. The templates in the header call the checks around their own edits.
 * Adding runs OnListenerAdding before the list is changed; removing runs OnListenerRemoving, edits
 * the list, then runs OnListenerRemoved.
 */
#include "core/events/event_center.h"

namespace core {
namespace {

std::string Code(EventTypeEnum eventType) { return std::string(EventTypeName(eventType)); }

}  // namespace

std::map<EventTypeEnum, EventCenter::Entry>& EventCenter::m_EventTable() {
  // Built on first use, so a listener added during static initialization still finds a constructed
  // table.
  static std::map<EventTypeEnum, Entry> table;
  return table;
}

bool EventCenter::HasEntry(EventTypeEnum eventType) { return m_EventTable().count(eventType) > 0; }

void EventCenter::ClearForTests() { m_EventTable().clear(); }

void EventCenter::OnListenerAdding(EventTypeEnum eventType, Entry& entry, std::type_index type,
                                   const std::string& typeName) {
  // An entry just created by AddListener has no callback and accepts any type, so a throw here
  // always concerns an entry that already had listeners.
  if (entry.callback.has_value() && entry.type != type)
    throw std::runtime_error("尝试为事件" + Code(eventType) + "添加不同类型的委托，当前事件所对应的委托是" +
                             entry.typeName + "，要添加的委托类型为" + typeName);
}

EventCenter::Entry& EventCenter::OnListenerRemoving(EventTypeEnum eventType, std::type_index type,
                                                    const std::string& typeName) {
  auto& table = m_EventTable();
  auto it = table.find(eventType);
  if (it == table.end()) throw std::runtime_error("移除监听错误：没有事件码" + Code(eventType));
  Entry& entry = it->second;
  if (!entry.callback.has_value())
    throw std::runtime_error("移除监听错误：事件" + Code(eventType) + "没有对应的委托");
  if (entry.type != type)
    throw std::runtime_error("移除监听错误：尝试为事件" + Code(eventType) +
                             "移除不同类型的委托，当前委托类型为" + entry.typeName + "，要移除的委托类型为" +
                             typeName);
  // The reference points into the table and stays valid until OnListenerRemoved erases the entry.
  return entry;
}

void EventCenter::OnListenerRemoved(EventTypeEnum eventType) {
  auto& table = m_EventTable();
  auto it = table.find(eventType);
  if (it != table.end() && !it->second.callback.has_value()) table.erase(it);
}

void EventCenter::ThrowBroadcastMismatch(EventTypeEnum eventType) {
  throw std::runtime_error("广播事件错误：事件" + Code(eventType) + "对应委托具有不同的类型");
}

}  // namespace core
