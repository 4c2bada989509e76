#pragma once
// PropertyChanged: the change notification of the observable properties (GameManager's
// BulletNumber and NowScore, SaveData's Money, PlayerName, Country and NowRank).
//
// Subscribers are told the sender and the property's name. The subscriber list is an
// immutable snapshot replaced by compare-and-swap on every add and remove, so a notification
// in progress keeps calling the list it started with. Header-only (used by data and core).

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace core {

class PropertyChangedEvent {
 public:
  using Handler = std::function<void(const void* sender, std::string_view propertyName)>;

  PropertyChangedEvent() = default;
  // Subscribers belong to the object they subscribed to: a copy starts with none.
  PropertyChangedEvent(const PropertyChangedEvent&) {}
  PropertyChangedEvent& operator=(const PropertyChangedEvent&) { return *this; }

  // Returns an id for Remove.
  int Add(Handler handler) {
    const int id = nextId_.fetch_add(1);
    Replace([&](List& list) { list.push_back({id, handler}); });
    return id;
  }
  void Remove(int id) {
    Replace([&](List& list) { std::erase_if(list, [id](const Slot& s) { return s.id == id; }); });
  }
  void Raise(const void* sender, std::string_view propertyName) const {
    std::shared_ptr<const List> list = std::atomic_load(&list_);
    if (!list) return;
    for (const Slot& slot : *list) slot.handler(sender, propertyName);
  }
  size_t Count() const {
    std::shared_ptr<const List> list = std::atomic_load(&list_);
    return list ? list->size() : 0;
  }

 private:
  struct Slot {
    int id;
    Handler handler;
  };
  using List = std::vector<Slot>;

  template <class Change>
  void Replace(Change change) {
    std::shared_ptr<const List> current = std::atomic_load(&list_);
    for (;;) {
      auto next = std::make_shared<List>(current ? *current : List{});
      change(*next);
      std::shared_ptr<const List> desired = std::move(next);
      if (std::atomic_compare_exchange_weak(&list_, &current, desired)) return;
    }
  }

  std::shared_ptr<const List> list_;
  std::atomic<int> nextId_{1};
};

}  // namespace core
