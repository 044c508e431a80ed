// The shape of a stroke written with a pointed pen, as every front end's ink
// fills it. A pointed pen's line swells where the hand presses, on the
// strokes that go down towards the base line, and thins to a hairline on the
// upstrokes and joins; the width follows the direction smoothly along the
// stroke, and the ends are round.
//
// The width at a point of the stroke depends only on the stroke before it:
// it moves towards the width the present direction asks for, by a share that
// grows with the length travelled (an exponential approach over kSwell full
// widths). So a stroke that grows by a corner keeps the outline it had up to
// its former last corner, and a stroke shown step by step ends with the very
// outline it has when drawn in one go.
//
// The outline is a set of pieces, each a closed polygon, all turning the same
// way: a disc at every corner and at both ends, and a band along every
// segment. Filled together by the nonzero rule, they make one shape whose rim
// is inked once.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "ports/InkSurface.h"

namespace veska {

// The pen's widths, in pixels: the hairline and the full width of a stroke
// going straight down.
struct PenShade {
    double Hair = 1;
    double Full = 1;
};

// A point of the stroke's centre line and the pen's width there.
struct PenSample {
    InkPoint At;
    double Width = 0;
};

// The bounding box of an outline piece, in pixels.
struct OutlineBox {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

class PenOutline {
public:
    // How fast the width follows the direction: over this many full widths
    // of travel it comes within 1/e of the width asked for.
    static constexpr double kSwell = 0.6;

    explicit PenOutline(PenShade pen);

    // The width the pen makes, once settled, moving in direction (dx, dy)
    // (page pixels, y growing downwards; any length but 0): full straight
    // down, the hairline level and upwards, between them as the square of
    // the downward share.
    double SettledWidth(double dx, double dy) const;

    // The outline of the stroke through `vertices`, in order (its corners,
    // the pen last). A stroke that never leaves its first point has none.
    void Build(std::span<const InkPoint> vertices);

    // The centre line as sampled, the first vertex first and the last one
    // last; the widths the outline was built with.
    std::span<const PenSample> Samples() const { return samples_; }
    // The pieces: their points one after another, how many each has, and
    // each one's bounding box.
    std::span<const InkPoint> Points() const { return points_; }
    std::span<const std::size_t> Runs() const { return runs_; }
    std::span<const OutlineBox> Boxes() const { return boxes_; }

private:
    void AddDisc(InkPoint centre, double width);
    // A band along the samples [from, to), all on one straight segment.
    void AddBand(std::size_t from, std::size_t to, double nx, double ny);
    void EndPiece(std::size_t start);

    PenShade pen_;
    std::vector<PenSample> samples_;
    std::vector<InkPoint> points_;
    std::vector<std::size_t> runs_;
    std::vector<OutlineBox> boxes_;
};

} // namespace veska
