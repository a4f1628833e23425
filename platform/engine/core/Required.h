#pragma once
// Required<T>: a field of a definition struct that has no default. A designated initializer
// that leaves it out does not compile, so every caller names it:
//
//   struct TimerDef {
//       Required<Clock> clock;
//       double periodSeconds = 0.0;
//       Required<const char*> label;
//   };
//   TimerDef{.periodSeconds = 1.0, .label = "blink"}   // error: no clock
//
// It converts to and from T implicitly, so it reads like a plain T at the call and inside.

namespace engine {

template <class T>
struct Required {
    constexpr Required(T v) : value(v) {}  // NOLINT(google-explicit-constructor): the point
    constexpr operator T() const { return value; }
    T value;
};

}  // namespace engine
