#pragma once
// Reference counting for engine objects.
//
// Every node, action and engine object derives from Ref. A new object starts with one
// reference; `create` functions hand that reference to the autorelease pool, which drops it at
// the end of the frame unless someone retained the object (a parent adding it as a child, an
// action manager running it, a RefPtr holding it).
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  // Drops one reference; deletes the object when none is left.
  void release();
  // Hands one reference to the current autorelease pool; returns this.
  Ref* autorelease();
  uint32_t getReferenceCount() const { return refCount_; }

 private:
  uint32_t refCount_ = 1;
};

// Drops the references handed over with autorelease(), once per frame (and at shutdown).
class AutoreleasePool {
 public:
  static AutoreleasePool& instance();
  // What is still handed over at exit is released then.
  ~AutoreleasePool() { clear(); }
  void add(Ref* obj) { objects_.push_back(obj); }
  void clear();
  bool contains(const Ref* obj) const;

 private:
  std::vector<Ref*> objects_;
};

// Allocates T, runs init(args...), and hands it to the autorelease pool; deletes it and
// returns nullptr when init fails. This is what every `create` function does.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
  T* obj = new T();
  if (!obj->init(std::forward<Args>(args)...)) {
    delete obj;
    return nullptr;
  }
  obj->autorelease();
  return obj;
}

// A strong reference: retains on assignment, releases on reset and destruction.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) {  // NOLINT: implicit on purpose, like a raw pointer
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  ~RefPtr() { reset(); }
  RefPtr& operator=(const RefPtr& o) {
    RefPtr(o).swap(*this);
    return *this;
  }
  RefPtr& operator=(RefPtr&& o) noexcept {
    RefPtr(std::move(o)).swap(*this);
    return *this;
  }
  RefPtr& operator=(T* p) {
    RefPtr(p).swap(*this);
    return *this;
  }
  void reset() {
    if (p_) {
      T* p = p_;
      p_ = nullptr;
      p->release();
    }
  }
  void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const T* p) const { return p_ == p; }

 private:
  T* p_ = nullptr;
};

}  // namespace engine
