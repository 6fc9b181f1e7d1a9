#pragma once
// Window events go out once per actual change: platforms report a move or a
// size again for many reasons (a configure after a restack, an allocation
// after a style change), and the page and the placement memory only want
// changes.

#include "shell/types.hpp"

#include <optional>

namespace tallyra {

class EventDedup {
public:
    // Whether `event` says something new; remembers it when it does.
    // Events that are not states (close requested, destroyed) are always new.
    bool is_new(const WindowEvent& event);

private:
    std::optional<Point> position_;
    std::optional<Size> size_;
    std::optional<double> scale_factor_;
};

} // namespace tallyra
