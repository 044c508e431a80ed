#include "render/PoemWriter.h"

#include "render/Font.h"
#include "render/Geometry.h"
#include "render/PageFit.h"
#include "render/Reserve.h"
#include "render/Vertex.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veska {

namespace {

constexpr double kPi = std::numbers::pi;
// The writer's own lift inside a laid-out line, far below any point.
constexpr double kLineLiftY = -1000000;
// Tests that tell the writer's lifts from points at each stage.
constexpr double kLeadingLiftBelow = -999999; // removed from the start of a line
constexpr double kPathPointAbove = -99999;    // pen down when copied into the path
constexpr double kLinePitch = 1.3;
constexpr double kSpaceAdvance = 0.5;
constexpr double kJitter = 0.07;

void AddLineLift(TPline& line) {
    line.AddValues({-1.0, kLineLiftY});
}

// Codes 33 to 96 (punctuation, digits, capital Latin letters) are written as
// strokes of their own; every other code joins the point before it.
bool StandsAlone(unsigned char code) {
    return code >= 33 && code <= 96;
}

// How far a word's last letter still goes on from the foot of its exit (font
// units): a small upturn, up at most kWordEndUpturn and right at most
// kWordEndFoot. The exit stroke beyond it only leads into the next letter,
// and at the end of a word readers (and OCR engines) take it for a comma; a
// flat foot running on along the base line they take for a full stop.
constexpr double kWordEndUpturn = 1.0 / 21;
constexpr double kWordEndFoot = 1.0 / 21;

// Where the last letter of a word stops: when the glyph's last stroke ends
// in a rising exit (a run that climbs to the right from a foot after other
// ink), the number of vertices kept up to the point where the run has risen
// by kWordEndUpturn or gone kWordEndFoot to the right, whichever comes
// first, and that point. Without such an exit, all of them.
struct WordEnd {
    std::int32_t Kept;
    TPoint2D Last;
};

WordEnd CutExitAtWordEnd(const VertexBlock& glyph) {
    const std::int32_t last = glyph.Count() - 1;
    const WordEnd whole{glyph.Count(), {}};
    if (last < 2 || IsFontLift(glyph.Point(last).Y)) return whole;
    std::int32_t foot = last;
    while (foot > 0 && !IsFontLift(glyph.Point(foot - 1).Y) &&
           glyph.Point(foot).Y > glyph.Point(foot - 1).Y &&
           glyph.Point(foot).X > glyph.Point(foot - 1).X)
        --foot;
    if (foot == last || foot == 0 || IsFontLift(glyph.Point(foot - 1).Y)) return whole;
    const double stopY = glyph.Point(foot).Y + kWordEndUpturn;
    const double stopX = glyph.Point(foot).X + kWordEndFoot;
    const auto within = [&](TPoint2D p) { return p.Y <= stopY && p.X <= stopX; };
    if (within(glyph.Point(last))) return whole;
    std::int32_t k = foot;
    while (within(glyph.Point(k + 1)))
        ++k;
    // The run climbs to the right, so both differences are positive.
    const TPoint2D a = glyph.Point(k), b = glyph.Point(k + 1);
    const double t = std::min(b.Y > stopY ? (stopY - a.Y) / (b.Y - a.Y) : 1.0,
                              b.X > stopX ? (stopX - a.X) / (b.X - a.X) : 1.0);
    return {k + 1, {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)}};
}

// How far a word's last letter still falls along a flick that leaves it
// from the top of the x-height (о, г and the Latin o, v, w, b, r) to
// about the joining height (font units). Inside a word the flick leads into
// the next letter; at the end of a word its heavy end, off to the right of
// the letter, read as a full stop after the word.
constexpr double kWordEndFlickFall = 1.2 / 21;
constexpr double kFlickTopLowest = 7.0 / 21;
constexpr double kFlickTopHighest = 10.5 / 21;
constexpr double kFlickEndLowest = 3.5 / 21;

// Where the last letter of a word stops when its last stroke ends in a
// falling flick (a run that falls to the right from a top between
// kFlickTopLowest and kFlickTopHighest to no lower than kFlickEndLowest;
// a capital's leg falls from higher to the base line): the number of
// vertices kept up to the point where the run has fallen by
// kWordEndFlickFall, and that point. Without such a flick, all of them.
WordEnd CutFlickAtWordEnd(const VertexBlock& glyph) {
    const std::int32_t last = glyph.Count() - 1;
    const WordEnd whole{glyph.Count(), {}};
    if (last < 2 || IsFontLift(glyph.Point(last).Y)) return whole;
    std::int32_t top = last;
    while (top > 0 && !IsFontLift(glyph.Point(top - 1).Y) &&
           glyph.Point(top).Y < glyph.Point(top - 1).Y &&
           glyph.Point(top).X > glyph.Point(top - 1).X)
        --top;
    if (top == last || top == 0 || IsFontLift(glyph.Point(top - 1).Y)) return whole;
    const double topY = glyph.Point(top).Y;
    if (topY < kFlickTopLowest || topY > kFlickTopHighest || glyph.Point(last).Y < kFlickEndLowest)
        return whole;
    const double stopY = topY - kWordEndFlickFall;
    if (glyph.Point(last).Y >= stopY) return whole;
    std::int32_t k = top;
    while (glyph.Point(k + 1).Y > stopY)
        ++k;
    // The run falls to the right, so the difference is negative.
    const TPoint2D a = glyph.Point(k), b = glyph.Point(k + 1);
    const double t = (stopY - a.Y) / (b.Y - a.Y);
    return {k + 1, {a.X + t * (b.X - a.X), stopY}};
}

// Where a word's last letter stops: at the foot of a rising exit, or a short
// way down a flick from its top.
WordEnd CutAtWordEnd(const VertexBlock& glyph) {
    const WordEnd exit = CutExitAtWordEnd(glyph);
    return exit.Kept < glyph.Count() ? exit : CutFlickAtWordEnd(glyph);
}

// Where a small letter joins the one before it (font units): its entry at
// its left edge, half way up the x-height. A lead-in from there climbs to a
// stem's top (8.6 to 9.2 grid units) or falls to a tick on the base line.
constexpr double kGridUnit = 1.0 / 21;
constexpr double kJoinHeight = 4.5 * kGridUnit;
constexpr double kLeadInTop = 8.5 * kGridUnit;
constexpr double kLeadInFoot = 0.5 * kGridUnit;
// How much of its lead-in a word's first letter keeps: a short hook, as a
// pen starts a word in the copybook, instead of a stroke from half way up
// that read as one more stem (л as и, и as ш).
constexpr double kLeadInKept = 0.4;

// A steep lead-in at the start of a glyph's first stroke: a run that leaves
// the entry at the joining height and climbs to the top of a stem at the
// x-height or falls to a tick on the base line, more steeply than it runs
// across. Turn is the index of its last vertex, 0 when the glyph has none:
// the lead-ins of the bowls and of е, з and э are part of their shape.
struct LeadIn {
    std::int32_t Turn = 0;
    double Way = 0; // +1 climbing, -1 falling
};

LeadIn FindLeadIn(const VertexBlock& glyph) {
    const std::int32_t n = glyph.Count();
    if (n < 3 || IsFontLift(glyph.Point(0).Y) || IsFontLift(glyph.Point(1).Y)) return {};
    const TPoint2D entry = glyph.Point(0);
    if (entry.X != 0 || std::abs(entry.Y - kJoinHeight) > kGridUnit / 2) return {};
    const double way = glyph.Point(1).Y > entry.Y ? 1.0 : -1.0;
    std::int32_t turn = 0;
    while (turn + 1 < n && !IsFontLift(glyph.Point(turn + 1).Y) &&
           way * (glyph.Point(turn + 1).Y - glyph.Point(turn).Y) > 0 &&
           glyph.Point(turn + 1).X >= glyph.Point(turn).X)
        ++turn;
    const TPoint2D end = glyph.Point(turn);
    const bool reaches = way > 0 ? end.Y >= kLeadInTop : end.Y <= kLeadInFoot;
    if (turn == 0 || !reaches || end.X - entry.X > way * (end.Y - entry.Y)) return {};
    return {turn, way};
}

// Where a letter starts when it keeps only the last `kept` of its lead-in:
// the index of the first vertex kept whole and the point before it where the
// kept part begins. Without a lead-in, {0, the first point}.
struct LetterStart {
    std::int32_t From;
    TPoint2D First;
};

LetterStart StartOfLeadIn(const VertexBlock& glyph, const LeadIn& lead, double kept) {
    if (lead.Turn == 0) return {0, glyph.Count() > 0 ? glyph.Point(0) : TPoint2D{}};
    const double way = lead.Way;
    const TPoint2D entry = glyph.Point(0), end = glyph.Point(lead.Turn);
    if (kept <= 0) return {lead.Turn, end};
    const double startY = end.Y - kept * (end.Y - entry.Y);
    std::int32_t k = 0;
    while (way * (glyph.Point(k + 1).Y - startY) < 0)
        ++k;
    const TPoint2D a = glyph.Point(k), b = glyph.Point(k + 1);
    const double t = (startY - a.Y) / (b.Y - a.Y);
    return {k + 1, {a.X + t * (b.X - a.X), startY}};
}

// Whether the glyph of this code falls from its entry to a tick on the base
// line (л, м, я, г). After a letter that leaves by a rising exit the join to
// it is then made low, from the foot of that exit to the tick, as the
// copybook joins л, м, я after а: climbing to the entry only to fall again,
// the join made a peak that read as м.
bool FallsToTheBaseLine(const TPline* font, unsigned char code, TPline& scratch) {
    scratch.Clear();
    if (!FetchStrokes(font, code, scratch)) return false;
    return FindLeadIn(VertexBlock(scratch)).Way < 0;
}

void Slant(TPline& glyph, double angle) {
    const double s = std::sin(angle);
    const VertexBlock vertices(glyph);
    for (std::int32_t i = 0; i < vertices.Count(); ++i) {
        const TPoint2D p = vertices.Point(i);
        const double v[2] = {p.X + p.Y * s, p.Y};
        glyph.SetVertex(i, v);
    }
}

// Lays out one line at height lineY (font units) and appends it to the path
// in pixels; with `labels`, the unit of every vertex it appends too.
void LayOutLine(const std::string& text, const TPline* font, const WritingStyle& style,
                double lineY, RandomSource& random, TPline& glyph, TPline& line, TPline& path,
                PathLabels* labels) {
    line.Clear();
    // The unit of each byte of the text, and of each vertex of the line.
    std::vector<std::int32_t> unitOf;
    std::vector<std::int32_t> lineUnits;
    if (labels != nullptr) unitOf = SplitIntoUnits(text, labels->Units.empty(), labels->Units);
    double penX = 0;
    // The right edge of the line's points so far; until the line has a point
    // the pen stays where it was.
    bool hasInk = false;
    double rightEdge = 0;
    // Whether the letter before stopped at its foot to be joined low.
    bool joinedLow = false;
    TPline ahead(2);

    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto code = static_cast<unsigned char>(text[at]);
        const bool space = code == ' ';
        const bool nextStandsAlone =
            at + 1 < text.size() && StandsAlone(static_cast<unsigned char>(text[at + 1]));
        const bool wordEnds = at + 1 == text.size() || text[at + 1] == ' ' || nextStandsAlone;
        bool fromFont = false;
        // Nothing to join to: the line so far ends with the pen lifted.
        const bool penUp = line.Count() == 0 || IsFontLift(line.GetVertex(line.Count() - 1)[1]);
        LetterStart start{0, {}};
        glyph.Clear();
        if (!space) {
            fromFont = FetchStrokes(font, code, glyph);
            // The word's first letter keeps a short hook of its lead-in; a
            // letter joined low keeps none of it. Judged on the upright glyph.
            if (fromFont && !StandsAlone(code) && (penUp || joinedLow))
                start = StartOfLeadIn(VertexBlock(glyph), FindLeadIn(VertexBlock(glyph)),
                                      penUp ? kLeadInKept : 0.0);
            if (fromFont && style.Italic) {
                const std::int32_t k = random.Random(5);
                const double angle = kPi / 26 + k * kPi / 360;
                Slant(glyph, angle);
                start.First.X += start.First.Y * std::sin(angle);
            }
            if (StandsAlone(code)) {
                AddLineLift(glyph);
                AddLineLift(line);
            }
        }
        const VertexBlock strokes(glyph);
        double minX = 0;
        for (std::int32_t i = 0; i < strokes.Count(); ++i) {
            const TPoint2D p = strokes.Point(i);
            if (!IsFontLift(p.Y) && p.X < minX) minX = p.X;
        }
        const double jitter = random.Random() * kJitter;
        // The word's last letter stops at its foot, and so does a letter
        // joined low to the next.
        const bool lowJoin =
            fromFont && !StandsAlone(code) && !wordEnds &&
            FallsToTheBaseLine(font, static_cast<unsigned char>(text[at + 1]), ahead);
        const bool cut = fromFont && !StandsAlone(code);
        const WordEnd end = cut && wordEnds  ? CutAtWordEnd(strokes)
                            : cut && lowJoin ? CutExitAtWordEnd(strokes)
                                             : WordEnd{strokes.Count(), {}};
        joinedLow = lowJoin && end.Kept < strokes.Count();
        const double lineX = penX;
        const auto placedX = [&](double x) { return (x - minX) * style.WidthFactor + lineX; };
        for (std::int32_t i = 0; i < strokes.Count(); ++i) {
            const TPoint2D p = strokes.Point(i);
            if (IsFontLift(p.Y)) {
                AddLineLift(line);
                continue;
            }
            if (i < start.From) continue;
            if (i == start.From && start.From > 0 && (start.First.X != p.X || start.First.Y != p.Y))
                line.AddValues({placedX(start.First.X), start.First.Y + lineY + jitter});
            double x = placedX(p.X);
            if (i < end.Kept) {
                line.AddValues({x, p.Y + lineY + jitter});
            } else if (i == end.Kept) {
                const double cutX = placedX(end.Last.X);
                line.AddValues({cutX, end.Last.Y + lineY + jitter});
                // The next word starts where the whole letter would have
                // ended; a sign right after the word follows its ink.
                if (nextStandsAlone) x = cutX;
            } else if (nextStandsAlone) {
                continue;
            }
            if (!std::isnan(x) && (!hasInk || x > rightEdge)) {
                rightEdge = x;
                hasInk = true;
            }
        }
        if (hasInk) penX = rightEdge;
        if (space) {
            AddLineLift(line);
            penX += kSpaceAdvance;
        }
        if (labels != nullptr) lineUnits.resize(static_cast<std::size_t>(line.Count()), unitOf[at]);
    }
    AddLineLift(line);

    const VertexBlock laidOut(line);
    std::int32_t first = 0;
    while (first < laidOut.Count() && laidOut.Point(first).Y < kLeadingLiftBelow)
        ++first;
    const double size = style.FontSize;
    Reserve(path, laidOut.Count() - first);
    for (std::int32_t i = first; i < laidOut.Count(); ++i) {
        const TPoint2D p = laidOut.Point(i);
        path.AddValues({p.X * size, p.Y * size, p.Y > kPathPointAbove ? 1.0 : 0.0});
    }
    if (labels != nullptr) {
        lineUnits.resize(static_cast<std::size_t>(laidOut.Count()), -1);
        labels->VertexUnit.insert(labels->VertexUnit.end(), lineUnits.begin() + first,
                                  lineUnits.end());
    }
}

} // namespace

void BuildPoemPath(const std::vector<std::string>& poem, const TPline* font,
                   const WritingStyle& style, std::int32_t pageWidth, std::int32_t pageHeight,
                   RandomSource& random, TPline& path, PathLabels* labels) {
    path.Clear();
    path.SetDimension(3);
    if (labels != nullptr) *labels = {};
    TPline glyph(2);
    TPline line(2);
    double lineY = 0;
    for (const std::string& text : poem) {
        LayOutLine(text, font, style, lineY, random, glyph, line, path, labels);
        lineY -= kLinePitch;
    }

    // The tilt is drawn before the size is settled: a poem that would not
    // fit its page turned by it is written smaller, with the same draws.
    const double angle = random.Random() * kPi / 28 - kPi / 45;
    const double scale = FittingScale(VertexBlock(path), pageWidth, pageHeight, angle);
    if (scale < 1) {
        const VertexBlock laidOut(path);
        for (std::int32_t i = 0; i < laidOut.Count(); ++i) {
            const double v[3] = {laidOut.Coord(i, 0) * scale, laidOut.Coord(i, 1) * scale,
                                 laidOut.Coord(i, 2)};
            path.SetVertex(i, v);
        }
    }

    const VertexBlock vertices(path);
    const TextPlacement place =
        PlaceText(MeasureText(vertices), pageWidth, pageHeight, /*fitted=*/scale < 1);
    const TPoint2D centre{pageWidth / 2.0, pageHeight / 2.0};
    for (std::int32_t i = 0; i < vertices.Count(); ++i) {
        TPoint2D p = vertices.Point(i);
        p = {p.X + place.OffsetX, place.OffsetY - p.Y};
        RotatePoint(p, centre, angle);
        const double v[3] = {p.X, p.Y, vertices.Coord(i, 2)};
        path.SetVertex(i, v);
    }
}

void WritePoem(const std::vector<std::string>& poem, const TPline* font, const WritingStyle& style,
               std::int32_t speed, std::int32_t pageWidth, std::int32_t pageHeight,
               RandomSource& random, StrokeDrawer& drawer) {
    random.Randomize();
    TPline path(3);
    PathLabels labels;
    BuildPoemPath(poem, font, style, pageWidth, pageHeight, random, path, &labels);
    drawer.DrawPenPath(path, speed, &labels);
}

} // namespace veska
