#pragma once
// The common base of scene objects and components, and Ref<T>, the handle that everything
// else keeps to them.
//
// Scene objects and components are owned by their scene (or, for templates, by the
// template cache). Everything else refers to them through Ref<T>, which tests empty once
// the object is gone: destruction is deferred to the end of the frame, so a handle stays
// valid for the rest of the frame in which Destroy was called, then reads as empty.

#include <memory>
#include <type_traits>

namespace engine {

class Object {
 public:
  Object() : token_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Shared with every Ref to this object; released on destruction.
  const std::shared_ptr<void>& LifeToken() const { return token_; }

 private:
  std::shared_ptr<void> token_;
};

// A non-owning handle to a scene object, a component, or an interface a component
// implements. Empty when default-made, when set from nullptr, and once its target is freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.Get()), anchor_(other.Anchor()), token_(other.Token()) {}

  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  // The scene object or component this handle is anchored to (for remapping copies).
  Object* Anchor() const { return token_.expired() ? nullptr : anchor_; }
  const std::weak_ptr<void>& Token() const { return token_; }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    anchor_ = nullptr;
    token_.reset();
    if (!target) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      anchor_ = target;
    } else {
      anchor_ = dynamic_cast<Object*>(target);
    }
    if (anchor_) token_ = anchor_->LifeToken();
    else ptr_ = nullptr;
  }

  template <class U>
  bool operator==(const Ref<U>& other) const { return Anchor() == other.Anchor() && Get() == other.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* ptr_ = nullptr;
  Object* anchor_ = nullptr;
  std::weak_ptr<void> token_;
};

}  // namespace engine
