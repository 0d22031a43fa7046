#pragma once
// Each operating-system facility is an interface with one platform implementation
// (F::Platform(), defined in the linux/ or windows/ file CMake picks). Tests put a
// substitute in its place for the length of a scope.

namespace sys {

template <class F>
F*& OverrideSlot() {
  static F* substitute = nullptr;
  return substitute;
}

template <class F>
F& Use() {
  F* substitute = OverrideSlot<F>();
  return substitute != nullptr ? *substitute : F::Platform();
}

template <class F>
class ScopedOverride {
 public:
  explicit ScopedOverride(F& substitute) : previous_(OverrideSlot<F>()) { OverrideSlot<F>() = &substitute; }
  ~ScopedOverride() { OverrideSlot<F>() = previous_; }
  ScopedOverride(const ScopedOverride&) = delete;
  ScopedOverride& operator=(const ScopedOverride&) = delete;

 private:
  F* previous_;
};

}  // namespace sys
