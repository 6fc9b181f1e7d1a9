/*
 * Value records for positions, sizes, monitors and window events, each compared field by field
 * through a defaulted ==.
 */
#pragma once
// Plain records of the shell interface. Positions and sizes are physical
// pixels unless a name says logical.

#include <cstdint>
#include <string>

namespace tallyra {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const Size&) const = default;
};

struct LogicalSize {
    double width = 0;
    double height = 0;
    bool operator==(const LogicalSize&) const = default;
};

struct Rect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const Rect&) const = default;
};

struct Monitor {
    std::string device_name; // empty when the platform names none
    Rect full;
    Rect work_area;
    // 1 means no scaling.
    double scale_factor = 1;
    bool operator==(const Monitor&) const = default;
};

enum class Theme { dark, light };

// Only the field named beside a kind carries meaning.
struct WindowEvent {
    enum class Kind { moved, resized, scale_changed, close_requested, destroyed };
    Kind kind = Kind::moved;
    Point position{};        // moved
    Size size{};             // resized
    double scale_factor = 1; // scale_changed

    // Each factory fills just its own kind's field and leaves the others at zero or a scale of 1.
    // Two events built the same way therefore compare equal.
    static WindowEvent moved(Point to) { return {Kind::moved, to, {}, 1}; }
    static WindowEvent resized(Size to) { return {Kind::resized, {}, to, 1}; }
    static WindowEvent scale_changed(double to) { return {Kind::scale_changed, {}, {}, to}; }
    static WindowEvent close_requested() { return {Kind::close_requested, {}, {}, 1}; }
    static WindowEvent destroyed() { return {Kind::destroyed, {}, {}, 1}; }
};

} // namespace tallyra
