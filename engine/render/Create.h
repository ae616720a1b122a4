#pragma once
// Making objects whose initialiser is not plain init(args): allocate, initialise, autorelease.
#include "engine/base/Ref.h"

namespace engine {

// Allocates T, runs initialise(obj) and hands obj to the autorelease pool; deletes it and
// returns null when initialise returns false.
template <class T, class F>
T* createInitialised(F&& initialise) {
  T* obj = new T();
  if (!initialise(obj)) {
    delete obj;
    return nullptr;
  }
  obj->autorelease();
  return obj;
}

}  // namespace engine
