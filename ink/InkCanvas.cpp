#include "ink/InkCanvas.h"

#include "ink/KeptTiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace veska {

namespace {

// The page is kept aside in tiles of this many pixels square: small enough
// that a stroke copies little more than it covers, large enough that the
// bookkeeping stays small.
constexpr std::int32_t kTile = KeptTiles::kTile;

// A planned stroke whose box is more than this many times the tiles it
// passes (a long slanting line of a picture) is painted step by step instead
// of onto a layer: the layer would be the size of its box, most of it never
// used.
constexpr std::int64_t kSparse = 4;
// Boxes of up to this many tiles take the layer whatever they hold.
constexpr std::int64_t kSmallBox = 16;
// Nor does a stroke whose box is larger than this part of the page (a whole
// picture drawn in one stroke) get a layer: a layer that large, held for the
// rest of the run, would be far more than the words ever need.
constexpr std::int64_t kLargestLayerPart = 16;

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

// The smallest rectangle holding both; an empty one (Left > Right) holds
// nothing.
InkRect Union(const InkRect& a, const InkRect& b) {
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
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

void InkCanvas::SetPenShade(double hairWidth, double fullWidth) {
    EndStroke();
    // NaN is no pen; a hostile settings file's monster pen stays within
    // reason, and a hairline is at least a pixel wide.
    shadeHair_ = hairWidth >= 1 ? std::min(hairWidth, kWidestShade) : 1;
    shadeFull_ = fullWidth > 0 ? std::min(fullWidth, kWidestShade) : 0;
    outline_ = PenOutline({shadeHair_, shadeFull_});
}

void InkCanvas::MoveTo(std::int32_t x, std::int32_t y) {
    EndStroke();
    position_ = {x, y};
}

InkRect InkCanvas::Reach(Point a, Point b) const {
    // Half the pen, the half pixel the ink is moved by, and a pixel of
    // antialiased rim.
    const std::int64_t margin =
        Shaded() ? static_cast<std::int64_t>(std::ceil(shadeFull_ / 2)) + 2 : penWidth_ / 2 + 2;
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
            const InkRect tile{tx * kTile, ty * kTile, std::min((tx + 1) * kTile, width_),
                               std::min((ty + 1) * kTile, height_)};
            surface_.Keep(tile);
            fresh_.push_back(tile);
        }
    }
}

void InkCanvas::AddRun(const Point* vertices, std::size_t count) {
    const double shift = PenCentre();
    for (std::size_t i = 0; i < count; ++i)
        runPoints_.push_back({vertices[i].X + shift, vertices[i].Y + shift});
    runLengths_.push_back(count);
}

void InkCanvas::Shape::Start(Point at) {
    Corners.assign(1, at);
    SinceCorner.clear();
    Pen = at;
}

void InkCanvas::Shape::Step(Point to) {
    if (to == Pen) return;
    if (Pen != Corners.back()) {
        SinceCorner.push_back(Pen);
        if (!Flat(to)) {
            SinceCorner.clear();
            Corners.push_back(Pen);
        }
    }
    Pen = to;
}

bool InkCanvas::Shape::Flat(Point to) const {
    if (SinceCorner.size() >= kMaxPointsPerSegment) return false;
    const InkPoint a{static_cast<double>(Corners.back().X), static_cast<double>(Corners.back().Y)};
    const InkPoint b{static_cast<double>(to.X), static_cast<double>(to.Y)};
    return std::all_of(SinceCorner.begin(), SinceCorner.end(), [&](Point p) {
        return DistanceSquared({static_cast<double>(p.X), static_cast<double>(p.Y)}, a, b) <=
               kFlatness * kFlatness;
    });
}

void InkCanvas::BeginStroke() {
    if (inStroke_) return;
    inStroke_ = true;
    shape_.Start(position_);
    drawnCorners_ = 1;
    drawnPosition_ = position_;
    ++strokeNumber_;
    fresh_.clear();
    surface_.NewStroke();
}

void InkCanvas::EndStroke() {
    Commit();
    inStroke_ = false;
    steps_ = 0;
    drawnSteps_ = 0;
    planned_ = false;
    plan_.clear();
}

void InkCanvas::PlanStroke(std::span<const CanvasPoint> points) {
    if (inStroke_ || points.empty()) return;
    BeginStroke();
    plan_.clear();
    plan_.push_back(position_);
    for (const CanvasPoint& p : points)
        plan_.push_back({p.X, p.Y});
    // The whole stroke, with the staircase taken out as the steps will take
    // it out, painted once onto the layer over the page it will cover. Only
    // the tiles the stroke passes are copied there, not its bounding box: a
    // long line of the picture crosses the page but covers little of it.
    Shape whole;
    whole.Start(position_);
    InkRect area{width_, height_, 0, 0};
    for (std::size_t i = 1; i < plan_.size(); ++i) {
        whole.Step(plan_[i]);
        const InkRect reach = Reach(plan_[i - 1], plan_[i]);
        if (reach.Empty()) continue;
        area = Union(area, reach);
        KeepUnder(reach);
    }
    if (area.Empty()) return;
    const std::int64_t box = std::int64_t{area.Right - area.Left} * (area.Bottom - area.Top);
    const std::int64_t tilePixels = std::int64_t{kTile} * kTile;
    const auto tiles = static_cast<std::int64_t>(fresh_.size());
    const std::int64_t largest = std::int64_t{width_} * height_ / kLargestLayerPart;
    if (box > kSmallBox * tilePixels && (box > largest || box > kSparse * tiles * tilePixels))
        return;
    whole.Corners.push_back(whole.Pen);
    runPoints_.clear();
    runLengths_.clear();
    if (Shaded()) {
        BuildOutline(whole.Corners.data(), whole.Corners.size());
        AddOutlinePieces(nullptr);
        surface_.PaintLayerOutlines(runPoints_, runLengths_, penColor_, fresh_, area);
    } else {
        AddRun(whole.Corners.data(), whole.Corners.size());
        surface_.PaintLayer(runPoints_, runLengths_, penWidth_, penColor_, fresh_, area);
    }
    planned_ = true;
    planTaken_ = 1;
    planShown_ = 1;
}

void InkCanvas::LineTo(std::int32_t x, std::int32_t y) {
    const Point to{x, y};
    if (!inStroke_) BeginStroke();
    if (planned_) {
        if (planTaken_ < plan_.size() && plan_[planTaken_] == to) {
            ++planTaken_;
        } else {
            // Off the plan: from here the stroke is painted step by step,
            // from its beginning, over the page as it was before it; its
            // shape so far is the plan's so far.
            planned_ = false;
            for (std::size_t i = 1; i < planTaken_; ++i)
                shape_.Step(plan_[i]);
            drawnCorners_ = 1;
            drawnPosition_ = shape_.Corners.front();
            drawnSteps_ = 0;
        }
    }
    // A step within the pixel the pen stands on adds nothing.
    if (steps_ > 0 && to == position_) return;
    ++steps_;
    // A planned stroke's shape is known; the steps only say how far it is shown.
    if (!planned_) shape_.Step(to);
    position_ = to;
}

void InkCanvas::Commit() {
    if (!Uncommitted()) return;
    if (planned_) {
        CommitRevealed();
    } else {
        CommitPainted();
    }
    drawnSteps_ = steps_;
    drawnCorners_ = shape_.Corners.size();
    drawnPosition_ = position_;
}

// Copies from the layer the pixels within the pen's reach of the steps taken
// since the last commit.
void InkCanvas::CommitRevealed() {
    const std::size_t from = planShown_ - 1;
    planShown_ = planTaken_;
    // The painted stroke lies within kFlatness of the steps; half the pen, a
    // pixel of rim and a little more beyond that.
    const double reach = InkWidth() / 2.0 + 1.0 + kFlatness + 0.25;
    InkRect area{width_, height_, 0, 0};
    for (std::size_t i = from + 1; i < planShown_; ++i) {
        area = Union(area, Reach(plan_[i - 1], plan_[i]));
    }
    if (area.Empty()) return;
    mask_.assign(static_cast<std::size_t>(area.Right - area.Left) *
                     static_cast<std::size_t>(area.Bottom - area.Top),
                 0);
    if (stampCentre_ != PenCentre() || stampReach_ != reach) {
        // The pen point stands at the pixel's centre (odd widths) or its
        // lower right corner (even ones); a pixel is near when its centre is.
        stampCentre_ = PenCentre();
        stampReach_ = reach;
        stamp_.clear();
        const double shift = PenCentre() - 0.5;
        const auto span = static_cast<std::int32_t>(reach) + 2;
        for (std::int32_t dy = -span; dy <= span; ++dy) {
            StampRow row{dy, span + 1, -span};
            for (std::int32_t dx = -span; dx <= span; ++dx) {
                const double ex = dx - shift;
                const double ey = dy - shift;
                if (ex * ex + ey * ey > reach * reach) continue;
                row.Left = std::min(row.Left, dx);
                row.Right = std::max(row.Right, dx + 1);
            }
            if (row.Left < row.Right) stamp_.push_back(row);
        }
    }
    // A step of a pixel or less is covered by the stamps at its two ends:
    // between them a pixel may lie up to a tenth of a pixel further from the
    // steps than `reach`, well within its slack. Longer steps are measured.
    Stamp(plan_[from], area);
    for (std::size_t i = from + 1; i < planShown_; ++i) {
        const Point a = plan_[i - 1];
        const Point b = plan_[i];
        const bool longStep =
            std::abs(std::int64_t{b.X} - a.X) > 1 || std::abs(std::int64_t{b.Y} - a.Y) > 1;
        if (longStep) MarkNear(a, b, reach, area);
        // Steps of under a pixel often end on the pixel they began on.
        if (b != a) Stamp(b, area);
    }
    surface_.Reveal(area, mask_);
}

void InkCanvas::Stamp(Point at, const InkRect& area) {
    const auto across = static_cast<std::size_t>(area.Right - area.Left);
    for (const StampRow& row : stamp_) {
        // Pen points may lie anywhere in the coordinates' range.
        const std::int64_t y = std::int64_t{at.Y} + row.Dy;
        if (y < area.Top || y >= area.Bottom) continue;
        const std::int64_t left = std::max<std::int64_t>(std::int64_t{at.X} + row.Left, area.Left);
        const std::int64_t right =
            std::min<std::int64_t>(std::int64_t{at.X} + row.Right, area.Right);
        if (left >= right) continue;
        std::uint8_t* line = mask_.data() + static_cast<std::size_t>(y - area.Top) * across;
        std::fill(line + (left - area.Left), line + (right - area.Left), std::uint8_t{1});
    }
}

void InkCanvas::MarkNear(Point a, Point b, double reach, const InkRect& area) {
    const double shift = PenCentre();
    const InkPoint from{a.X + shift, a.Y + shift};
    const InkPoint to{b.X + shift, b.Y + shift};
    const auto across = static_cast<std::size_t>(area.Right - area.Left);
    const InkRect r = Reach(a, b);
    for (std::int32_t y = std::max(r.Top, area.Top); y < std::min(r.Bottom, area.Bottom); ++y) {
        std::uint8_t* row = mask_.data() + static_cast<std::size_t>(y - area.Top) * across;
        for (std::int32_t x = std::max(r.Left, area.Left); x < std::min(r.Right, area.Right); ++x) {
            if (DistanceSquared({x + 0.5, y + 0.5}, from, to) <= reach * reach)
                row[x - area.Left] = 1;
        }
    }
}

void InkCanvas::CommitPainted() {
    // What changed since the surface last showed the stroke: the segment
    // from the last corner it had to where the pen stood then, and everything
    // from that corner on now.
    const std::size_t from = drawnCorners_ - 1;
    InkRect area = Reach(shape_.Corners[from], drawnPosition_);
    for (std::size_t i = from + 1; i < VertexCount(); ++i) {
        area = Union(area, Reach(Vertex(i - 1), Vertex(i)));
    }
    if (area.Empty()) return;
    KeepUnder(area);
    surface_.Restore(area);
    if (Shaded()) {
        CommitPaintedOutline(area);
        return;
    }
    // Every segment that reaches the area, in runs of neighbours, each run
    // one path with its own joins, all filled as one shape: where the stroke
    // crosses itself, its rim is inked once, as it would be were the stroke
    // drawn in one go. (A stroke that never left its first pixel is one
    // segment of no length, which inks nothing, as on the line canvas.)
    runPoints_.clear();
    runLengths_.clear();
    std::vector<Point> run;
    std::size_t runStart = 0;
    const auto flush = [&](std::size_t last) {
        run.clear();
        for (std::size_t i = runStart - 1; i <= last; ++i)
            run.push_back(Vertex(i));
        AddRun(run.data(), run.size());
        runStart = 0;
    };
    for (std::size_t i = 1; i < VertexCount(); ++i) {
        const InkRect reach = Reach(Vertex(i - 1), Vertex(i));
        const bool touches = reach.Left < area.Right && area.Left < reach.Right &&
                             reach.Top < area.Bottom && area.Top < reach.Bottom;
        if (touches && runStart == 0) runStart = i;
        if (!touches && runStart != 0) flush(i - 1);
    }
    if (runStart != 0) flush(VertexCount() - 1);
    surface_.Polylines(runPoints_, runLengths_, penWidth_, penColor_, area);
}

void InkCanvas::BuildOutline(const Point* vertices, std::size_t count) {
    const double shift = PenCentre();
    outlineVertices_.clear();
    for (std::size_t i = 0; i < count; ++i)
        outlineVertices_.push_back({vertices[i].X + shift, vertices[i].Y + shift});
    outline_.Build(outlineVertices_);
}

void InkCanvas::AddOutlinePieces(const InkRect* area) {
    runPoints_.clear();
    runLengths_.clear();
    const std::span<const InkPoint> points = outline_.Points();
    const std::span<const std::size_t> runs = outline_.Runs();
    const std::span<const OutlineBox> boxes = outline_.Boxes();
    std::size_t at = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::size_t count = runs[i];
        const OutlineBox& b = boxes[i];
        // A piece's antialiased rim reaches a pixel beyond its box.
        const bool touches =
            area == nullptr || (b.Left - 1 < area->Right && area->Left < b.Right + 1 &&
                                b.Top - 1 < area->Bottom && area->Top < b.Bottom + 1);
        if (touches) {
            runPoints_.insert(runPoints_.end(), points.begin() + static_cast<std::ptrdiff_t>(at),
                              points.begin() + static_cast<std::ptrdiff_t>(at + count));
            runLengths_.push_back(count);
        }
        at += count;
    }
}

void InkCanvas::CommitPaintedOutline(const InkRect& area) {
    // The whole stroke's outline, of which only the pieces that reach the
    // area are painted: the same pieces a stroke drawn in one go has there.
    std::vector<Point> vertices;
    vertices.reserve(VertexCount());
    for (std::size_t i = 0; i < VertexCount(); ++i)
        vertices.push_back(Vertex(i));
    BuildOutline(vertices.data(), vertices.size());
    AddOutlinePieces(&area);
    surface_.Outlines(runPoints_, runLengths_, penColor_, area);
}

} // namespace veska
