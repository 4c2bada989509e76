#pragma once
// PList<T>: a list that tells its listeners about each element put in or taken out.
// OnInsert is raised after each element that Add, Insert, AddRange or InsertRange puts in,
// OnDelete after each element that Remove or RemoveAt takes out. The stage screen listens
// to insertions into the owned weapons to refresh its count. Saved as a plain JSON array.

#include <algorithm>
#include <functional>
#include <vector>

namespace data {

template <class T>
struct PListEventArgs {
  T item;
};

template <class T>
class PList {
 public:
  using Listener = std::function<void(const PListEventArgs<T>&)>;

  PList() = default;
  explicit PList(std::vector<T> items) : items_(std::move(items)) {}
  // A copy holds the elements only: listeners belong to the list they subscribed to.
  PList(const PList& other) : items_(other.items_) {}
  PList& operator=(const PList& other) {
    items_ = other.items_;
    return *this;
  }

  // Listener lists; returns an id for the matching Remove...Listener.
  int AddInsertListener(Listener listener) { return Append(onInsert_, std::move(listener)); }
  int AddDeleteListener(Listener listener) { return Append(onDelete_, std::move(listener)); }
  void RemoveInsertListener(int id) { Drop(onInsert_, id); }
  void RemoveDeleteListener(int id) { Drop(onDelete_, id); }

  void Add(const T& item) { Insert(static_cast<int>(items_.size()), item); }
  void Insert(int index, const T& item) {
    items_.insert(items_.begin() + index, item);
    Raise(onInsert_, item);
  }
  void AddRange(const std::vector<T>& items) { InsertRange(static_cast<int>(items_.size()), items); }
  void InsertRange(int index, const std::vector<T>& items) {
    items_.insert(items_.begin() + index, items.begin(), items.end());
    for (const T& item : items) Raise(onInsert_, item);
  }
  // The first equal element; false when there is none.
  bool Remove(const T& item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return false;
    RemoveAt(static_cast<int>(it - items_.begin()));
    return true;
  }
  void RemoveAt(int index) {
    T item = items_[index];
    items_.erase(items_.begin() + index);
    Raise(onDelete_, item);
  }

  // Ascending order, without notifications (nothing is put in or taken out).
  void Sort() { std::sort(items_.begin(), items_.end()); }
  bool Contains(const T& item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
  // Position of the first equal element, or -1.
  int IndexOf(const T& item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }
  int Count() const { return static_cast<int>(items_.size()); }
  const T& operator[](int index) const { return items_[index]; }
  const std::vector<T>& Items() const { return items_; }
  // Replaces the content without notifications (loading and repairs).
  void Assign(std::vector<T> items) { items_ = std::move(items); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  struct Slot {
    int id;
    Listener listener;
  };
  int Append(std::vector<Slot>& slots, Listener listener) {
    slots.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  static void Drop(std::vector<Slot>& slots, int id) {
    std::erase_if(slots, [id](const Slot& s) { return s.id == id; });
  }
  static void Raise(const std::vector<Slot>& slots, const T& item) {
    std::vector<Slot> snapshot = slots;  // a listener may unsubscribe itself
    for (const Slot& s : snapshot) s.listener(PListEventArgs<T>{item});
  }

  std::vector<T> items_;
  std::vector<Slot> onInsert_;
  std::vector<Slot> onDelete_;
  int nextId_ = 1;
};

}  // namespace data
