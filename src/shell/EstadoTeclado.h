#pragma once
// The Caps Lock and Num Lock lights, where the windowing system tells them.

#include <optional>

struct IndicadoresTeclado {
    bool caps = false;
    bool num = false;
};

// The lights, or nothing when the windowing system does not report them
// (no X11 display, or a display without the keyboard extension).
std::optional<IndicadoresTeclado> LeIndicadoresTeclado();
