#pragma once
// The compact window: while the page shows only a small calculator, the
// window takes the compact size and keeps its top-right corner, and the
// placement memory goes on describing the full window the person returns to.

#include "app/placement.hpp"
#include "shell/window.hpp"

#include <optional>

namespace tallyra {

// Remembers the full window's placement, marks the store compact and gives
// the window `size` (logical pixels), its top-right corner where it was. A
// maximized window is first restored.
void enter_compact(Window& window, PlacementStore& store, LogicalSize size);

// Gives the window back the remembered full size, keeping the compact
// window's top-right corner. Does nothing when the store is not compact.
void leave_compact(Window& window, PlacementStore& store);

// The outer top-left corner (physical pixels) the window would have at inner
// size `size` (logical pixels) with its top-right corner where it is now;
// none when a query fails.
std::optional<Point> corner_keeping_right(const Window& window, LogicalSize size);

} // namespace tallyra
