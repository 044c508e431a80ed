// A canvas that records the drawing calls instead of drawing.
#pragma once

#include "ports/Canvas.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace veska::test {

struct CanvasCall {
    bool Move; // MoveTo, else LineTo
    std::int32_t X;
    std::int32_t Y;
    bool operator==(const CanvasCall&) const = default;
};

inline void PrintTo(const CanvasCall& c, std::ostream* os) {
    *os << (c.Move ? "MoveTo(" : "LineTo(") << c.X << ", " << c.Y << ")";
}

class RecordingCanvas : public Canvas {
public:
    void FillRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t, TColor) override {}
    void SetPenColor(TColor) override {}
    void SetPenWidth(std::int32_t) override {}
    void MoveTo(std::int32_t x, std::int32_t y) override { Calls.push_back({true, x, y}); }
    void LineTo(std::int32_t x, std::int32_t y) override { Calls.push_back({false, x, y}); }

    std::int64_t Moves() const {
        std::int64_t n = 0;
        for (const CanvasCall& c : Calls)
            n += c.Move ? 1 : 0;
        return n;
    }

    std::vector<CanvasCall> Calls;
};

inline CanvasCall Move(std::int32_t x, std::int32_t y) {
    return {true, x, y};
}
inline CanvasCall Line(std::int32_t x, std::int32_t y) {
    return {false, x, y};
}

} // namespace veska::test
