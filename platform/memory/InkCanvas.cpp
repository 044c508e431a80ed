#include "platform/memory/InkCanvas.h"

#include <algorithm>

namespace veska {

namespace {

// The page is kept aside in tiles of this many pixels square: small enough
// that a stroke copies little more than it covers, large enough that the
// bookkeeping stays small.
constexpr std::int32_t kTile = 32;

// A straight run longer than this many pen points gets a corner anyway: each
// step checks every point since the last corner.
constexpr std::size_t kMaxPointsPerSegment = 64;

// The distance from p to the segment a-b, squared.
double DistanceSquared(InkPoint p, InkPoint a, InkPoint b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.X + t * dx - p.X;
    const double ey = a.Y + t * dy - p.Y;
    return ex * ex + ey * ey;
}

} // namespace

InkCanvas::InkCanvas(InkSurface& surface, std::int32_t width, std::int32_t height)
    : surface_(surface), width_(std::max(width, 0)), height_(std::max(height, 0)),
      tilesAcross_((width_ + kTile - 1) / kTile) {
    const std::int32_t tilesDown = (height_ + kTile - 1) / kTile;
    kept_.assign(static_cast<std::size_t>(tilesAcross_) * static_cast<std::size_t>(tilesDown), 0);
}

void InkCanvas::FillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom, TColor color) {
    EndStroke();
    const InkRect area{std::max(left, 0), std::max(top, 0), std::min(right, width_),
                       std::min(bottom, height_)};
    if (!area.Empty()) surface_.Fill(area, color & 0x00FFFFFF);
}

// A new colour or width starts a new stroke where the pen stands.
void InkCanvas::SetPenColor(TColor color) {
    EndStroke();
    penColor_ = color & 0x00FFFFFF;
}

void InkCanvas::SetPenWidth(std::int32_t width) {
    EndStroke();
    penWidth_ = std::max(width, 1);
}

void InkCanvas::MoveTo(std::int32_t x, std::int32_t y) {
    EndStroke();
    position_ = {x, y};
}

InkRect InkCanvas::Reach(Point a, Point b) const {
    // Half the pen, the half pixel the ink is moved by, and a pixel of
    // antialiased rim.
    const std::int64_t margin = penWidth_ / 2 + 2;
    const auto clampX = [&](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, width_));
    };
    const auto clampY = [&](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, height_));
    };
    return {clampX(std::int64_t{std::min(a.X, b.X)} - margin),
            clampY(std::int64_t{std::min(a.Y, b.Y)} - margin),
            clampX(std::int64_t{std::max(a.X, b.X)} + margin + 1),
            clampY(std::int64_t{std::max(a.Y, b.Y)} + margin + 1)};
}

void InkCanvas::KeepUnder(const InkRect& area) {
    for (std::int32_t ty = area.Top / kTile; ty <= (area.Bottom - 1) / kTile; ++ty) {
        for (std::int32_t tx = area.Left / kTile; tx <= (area.Right - 1) / kTile; ++tx) {
            std::uint64_t& kept =
                kept_[static_cast<std::size_t>(ty) * static_cast<std::size_t>(tilesAcross_) +
                      static_cast<std::size_t>(tx)];
            if (kept == strokeNumber_) continue;
            kept = strokeNumber_;
            surface_.Keep({tx * kTile, ty * kTile, std::min((tx + 1) * kTile, width_),
                           std::min((ty + 1) * kTile, height_)});
        }
    }
}

void InkCanvas::AddRun(std::size_t first, std::size_t last) {
    // The pen's square of GDI covers the pixels from x - (w - 1) / 2 to
    // x + w / 2; the ink is centred on the same square.
    const double shift = 0.5 + (penWidth_ % 2 == 0 ? 0.5 : 0.0);
    for (std::size_t i = first - 1; i <= last; ++i) {
        const Point v = Vertex(i);
        runPoints_.push_back({v.X + shift, v.Y + shift});
    }
    runLengths_.push_back(last - first + 2);
}

bool InkCanvas::Flat(Point to) const {
    if (sinceCorner_.size() >= kMaxPointsPerSegment) return false;
    const InkPoint a{static_cast<double>(corners_.back().X),
                     static_cast<double>(corners_.back().Y)};
    const InkPoint b{static_cast<double>(to.X), static_cast<double>(to.Y)};
    return std::all_of(sinceCorner_.begin(), sinceCorner_.end(), [&](Point p) {
        return DistanceSquared({static_cast<double>(p.X), static_cast<double>(p.Y)}, a, b) <=
               kFlatness * kFlatness;
    });
}

void InkCanvas::EndStroke() {
    Commit();
    corners_.clear();
    sinceCorner_.clear();
    steps_ = 0;
    drawnSteps_ = 0;
    drawnCorners_ = 0;
}

void InkCanvas::LineTo(std::int32_t x, std::int32_t y) {
    const Point to{x, y};
    if (steps_ == 0) {
        corners_.assign(1, position_);
        drawnCorners_ = 1;
        drawnPosition_ = position_;
        ++strokeNumber_;
    } else if (to == position_) {
        // A step within the pixel the pen stands on adds nothing to the shape.
        return;
    }
    ++steps_;
    if (to == position_) return;
    if (position_ != corners_.back()) {
        sinceCorner_.push_back(position_);
        if (!Flat(to)) {
            sinceCorner_.clear();
            corners_.push_back(position_);
        }
    }
    position_ = to;
}

void InkCanvas::Commit() {
    if (!Uncommitted()) return;
    // What changed since the surface last showed the stroke: the segment
    // from the last corner it had to where the pen stood then, and everything
    // from that corner on now.
    const std::size_t from = drawnCorners_ - 1;
    InkRect area = Reach(corners_[from], drawnPosition_);
    for (std::size_t i = from + 1; i < VertexCount(); ++i) {
        const InkRect r = Reach(Vertex(i - 1), Vertex(i));
        area = {std::min(area.Left, r.Left), std::min(area.Top, r.Top),
                std::max(area.Right, r.Right), std::max(area.Bottom, r.Bottom)};
    }
    drawnSteps_ = steps_;
    drawnCorners_ = corners_.size();
    drawnPosition_ = position_;
    if (area.Empty()) return;
    KeepUnder(area);
    surface_.Restore(area);
    // Every segment that reaches the area, in runs of neighbours, each run
    // one path with its own joins, all filled as one shape: where the stroke
    // crosses itself, its rim is inked once, as it would be were the stroke
    // drawn in one go. (A stroke that never left its first pixel is one
    // segment of no length, which inks nothing, as on the line canvas.)
    runPoints_.clear();
    runLengths_.clear();
    std::size_t runStart = 0;
    for (std::size_t i = 1; i < VertexCount(); ++i) {
        const InkRect reach = Reach(Vertex(i - 1), Vertex(i));
        const bool touches = reach.Left < area.Right && area.Left < reach.Right &&
                             reach.Top < area.Bottom && area.Top < reach.Bottom;
        if (touches && runStart == 0) runStart = i;
        if (!touches && runStart != 0) {
            AddRun(runStart, i - 1);
            runStart = 0;
        }
    }
    if (runStart != 0) AddRun(runStart, VertexCount() - 1);
    surface_.Polylines(runPoints_, runLengths_, penWidth_, penColor_, area);
}

} // namespace veska
