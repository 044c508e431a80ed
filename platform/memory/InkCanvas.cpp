#include "platform/memory/InkCanvas.h"

#include <algorithm>

namespace veska {

namespace {

// The page is kept aside in tiles of this many pixels square: small enough
// that a stroke copies little more than it covers, large enough that the
// bookkeeping stays small.
constexpr std::int32_t kTile = 32;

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

// Repaints the stroke's segments first..last (indices of their end points).
void InkCanvas::DrawRun(std::size_t first, std::size_t last, const InkRect& clip) {
    // The pen's square of GDI covers the pixels from x - (w - 1) / 2 to
    // x + w / 2; the ink is centred on the same square.
    const double shift = 0.5 + (penWidth_ % 2 == 0 ? 0.5 : 0.0);
    // The pen's steps are short and its points whole pixels, so many repeat:
    // the painter gets each point once (a dot keeps two).
    run_.clear();
    for (std::size_t i = first - 1; i <= last; ++i) {
        const InkPoint p{stroke_[i].X + shift, stroke_[i].Y + shift};
        if (!run_.empty() && run_.back().X == p.X && run_.back().Y == p.Y) continue;
        run_.push_back(p);
    }
    if (run_.size() == 1) run_.push_back(run_.back());
    surface_.Polyline(run_.data(), run_.size(), penWidth_, penColor_, clip);
}

void InkCanvas::EndStroke() {
    Commit();
    stroke_.clear();
    drawn_ = 0;
}

void InkCanvas::LineTo(std::int32_t x, std::int32_t y) {
    if (stroke_.empty()) {
        stroke_.push_back(position_);
        drawn_ = 1;
        ++strokeNumber_;
    }
    position_ = {x, y};
    stroke_.push_back(position_);
}

void InkCanvas::Commit() {
    if (!Uncommitted()) return;
    InkRect area = Reach(stroke_[drawn_ - 1], stroke_[drawn_]);
    for (std::size_t i = drawn_ + 1; i < stroke_.size(); ++i) {
        const InkRect r = Reach(stroke_[i - 1], stroke_[i]);
        area = {std::min(area.Left, r.Left), std::min(area.Top, r.Top),
                std::max(area.Right, r.Right), std::max(area.Bottom, r.Bottom)};
    }
    drawn_ = stroke_.size();
    if (area.Empty()) return;
    KeepUnder(area);
    surface_.Restore(area);
    // Every segment that reaches the area, in runs of neighbours, so that a
    // run is one path with its own joins.
    std::size_t runStart = 0;
    for (std::size_t i = 1; i < stroke_.size(); ++i) {
        const InkRect reach = Reach(stroke_[i - 1], stroke_[i]);
        const bool touches = reach.Left < area.Right && area.Left < reach.Right &&
                             reach.Top < area.Bottom && area.Top < reach.Bottom;
        if (touches && runStart == 0) runStart = i;
        if (!touches && runStart != 0) {
            DrawRun(runStart, i - 1, area);
            runStart = 0;
        }
    }
    if (runStart != 0) DrawRun(runStart, stroke_.size() - 1, area);
}

} // namespace veska
