#include "render/NaturalWriter.h"

#include "render/Font.h"
#include "render/LaidOutLine.h"
#include "render/LetterJoin.h"
#include "render/PoemWriter.h"
#include "render/Reserve.h"
#include "render/Vertex.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace veska {

namespace {

constexpr double kSpaceAdvance = 0.5;
constexpr double kGrid = 1.0 / 21;
// The copybook's slant: 25 degrees from the vertical.
constexpr double kItalicLean = 25 * std::numbers::pi / 180;
// How much of its lead-in a word's first letter keeps (by length): a short
// hook, as a pen starts a word, where a stroke from half way up reads as one
// more stem.
constexpr double kLeadInKept = 0.4;
// How far a word's last letter runs on past the end of its letter proper:
// a small flick. The rest of the exit only leads into the next letter, and
// alone it reads as a comma, or its heavy end as a full stop.
constexpr double kWordEndFlick = 1.2 * kGrid;
// The line's gentle wander: each letter stands up to this much above the
// base line, half way between the last letter's height and a fresh draw.
constexpr double kWander = 0.06;

void AddLift(TPline& line) {
    line.AddValues({-1.0, kLineLiftY});
}

struct Item {
    unsigned char Code = 0;
    bool Space = false;
    bool Alone = false;  // written as strokes of its own
    bool Joined = false; // joined to the letter before it
    WordPlace Place = WordPlace::Alone;
    const GlyphForm* Form = nullptr;
    LetterShape Shape;
    LetterInstance Instance;
    JoinPlan Join; // with the letter before, when Joined
};

bool IsFinalForm(const Item& item) {
    return item.Form != nullptr && item.Form->Place == FormPlace::Final;
}

bool IsInitialForm(const Item& item) {
    return item.Form != nullptr && item.Form->Place == FormPlace::Initial;
}

// The main form's pen lifts at its ends (a sign that must never be joined
// says "separate"), without reading the form's strokes.
void MainLifts(const TPline* font, const FontForms& forms, unsigned char code, bool& before,
               bool& after) {
    const auto all = forms.Of(code);
    before = after = true;
    if (font == nullptr || all.empty() || all[0].First > all[0].Last) return;
    before = IsFontLift(font->GetVertex(all[0].First)[1]);
    after = IsFontLift(font->GetVertex(all[0].Last)[1]);
}

TPoint2D Direction(TPoint2D from, TPoint2D to) {
    return {to.X - from.X, to.Y - from.Y};
}

// Writes laid-out strokes into the line, in font units: x squeezed by the
// width factor and moved to the letter's place, y raised to the line.
class LinePen {
public:
    LinePen(TPline& line, double widthFactor) : line_(line), width_(widthFactor) {}

    void Place(double penX, double left, double y) {
        penX_ = penX;
        left_ = left;
        y_ = y;
    }
    TPoint2D Placed(TPoint2D p) const { return {(p.X - left_) * width_ + penX_, p.Y + y_}; }
    TPoint2D PlacedDirection(TPoint2D d) const { return {d.X * width_, d.Y}; }

    // A point of the stroke the pen is drawing.
    void To(TPoint2D placed) {
        if (down_ && placed.X == last_.X && placed.Y == last_.Y) return;
        line_.AddValues({placed.X, placed.Y});
        previous_ = last_;
        last_ = placed;
        down_ = true;
        ++points_;
        right_ = std::max(right_, placed.X);
        hasInk_ = true;
    }
    void Lift() {
        if (!down_) return;
        AddLift(line_);
        down_ = false;
        points_ = 0;
    }
    bool Down() const { return down_; }
    TPoint2D Last() const { return last_; }
    // The direction the pen was going at its last point; none after a
    // single point.
    TPoint2D Heading() const { return points_ > 1 ? Direction(previous_, last_) : TPoint2D{}; }
    bool HasInk() const { return hasInk_; }
    double Right() const { return right_; }

private:
    TPline& line_;
    double width_;
    double penX_ = 0, left_ = 0, y_ = 0;
    bool down_ = false;
    std::int32_t points_ = 0;
    TPoint2D last_{}, previous_{};
    bool hasInk_ = false;
    double right_ = 0;
};

// Writes one letter: its strokes from `from` in the first to `to` in the
// last (each with the point the cut leaves there), the join to it from the
// pen's stroke when `joined`.
struct Span {
    std::size_t FirstIndex = 0; // first point kept of the first stroke
    TPoint2D FirstPoint{};      // the kept part's first point
    bool CutFirst = false;      // FirstPoint is a cut point before FirstIndex
    std::size_t LastIndex = 0;  // last point kept of the last stroke
    TPoint2D LastPoint{};
    bool CutLast = false; // LastPoint is a cut point after LastIndex
    std::size_t FirstStroke = 0;
    std::size_t LastStroke = 0;
};

Span SpanOf(const Item& item, bool wordStart, bool wordEnd, bool cutForNext) {
    const LetterShape& s = item.Shape;
    Span span;
    span.FirstStroke = 0;
    span.LastStroke = s.Strokes.size() - 1;
    // A lone entry point has no place at a word's start; a lone exit point
    // none at its end.
    if (wordStart && s.EntryPoint()) span.FirstStroke = 1;
    if (wordEnd && s.ExitPoint() && span.LastStroke > span.FirstStroke) --span.LastStroke;
    const StrokePoints& first = s.Strokes[span.FirstStroke];
    const StrokePoints& last = s.Strokes[span.LastStroke];
    span.FirstIndex = 0;
    span.FirstPoint = first.front();
    span.LastIndex = last.size() - 1;
    span.LastPoint = last.back();
    if (span.FirstStroke == 0 && s.HasLeadIn()) {
        if (item.Joined && item.Join.DropLeadIn) {
            span.FirstIndex = s.LeadEnd;
            span.FirstPoint = first[s.LeadEnd];
        } else if (wordStart && !IsInitialForm(item)) {
            double length = 0;
            for (std::size_t k = 0; k < s.LeadEnd; ++k)
                length += PointDistance(first[k], first[k + 1]);
            const StrokeCut cut = CutBack(first, s.LeadEnd, kLeadInKept * length);
            span.FirstIndex = cut.Next;
            span.FirstPoint = cut.Point;
            span.CutFirst = true;
        }
    }
    if (span.LastStroke == s.Strokes.size() - 1 && s.HasExit()) {
        if (cutForNext) {
            span.LastIndex = s.ExitFrom;
            span.LastPoint = last[s.ExitFrom];
        } else if (wordEnd && !IsFinalForm(item)) {
            const StrokeCut cut = CutOn(last, s.ExitFrom, kWordEndFlick);
            span.LastIndex = cut.Next;
            span.LastPoint = cut.Point;
            span.CutLast = true;
        }
    }
    // One stroke cut at both ends: the ends must not cross.
    if (span.FirstStroke == span.LastStroke && span.LastIndex < span.FirstIndex) {
        span.LastIndex = span.FirstIndex;
        span.LastPoint = first[span.FirstIndex];
        span.CutLast = false;
    }
    return span;
}

} // namespace

PageStyle DrawPageStyle(const WritingStyle& style, RandomSource&) {
    PageStyle page;
    page.Slant = style.Italic ? std::tan(kItalicLean) : 0.0;
    return page;
}

NaturalWriter::NaturalWriter(const TPline* font, const WritingStyle& style, RandomSource& random)
    : font_(font), style_(style), random_(random), forms_(FontForms::Read(font)),
      page_(DrawPageStyle(style, random)) {}

LetterInstance NaturalWriter::DrawInstance() {
    rise_ = (rise_ + random_.Random() * kWander) / 2;
    return {rise_};
}

void NaturalWriter::LayOutLine(const std::string& text, double lineY, TPline& line) {
    line.Clear();
    std::vector<Item> items(text.size());
    // What each character is, and where the runs of joined letters and the
    // runs between spaces begin and end.
    std::vector<bool> liftBefore(text.size()), liftAfter(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        Item& it = items[i];
        it.Code = static_cast<unsigned char>(text[i]);
        it.Space = it.Code == ' ';
        it.Alone = !it.Space && StandsAlone(it.Code);
        bool before = true, after = true;
        if (!it.Space) MainLifts(font_, forms_, it.Code, before, after);
        liftBefore[i] = before;
        liftAfter[i] = after;
    }
    const auto inWord = [&](std::size_t i) { return !items[i].Space && !items[i].Alone; };
    const auto joins = [&](std::size_t i) {
        return i > 0 && inWord(i) && inWord(i - 1) && !liftAfter[i - 1] && !liftBefore[i];
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        Item& it = items[i];
        if (it.Space) continue;
        bool first, last;
        if (it.Alone) {
            first = i == 0 || items[i - 1].Space;
            last = i + 1 == text.size() || items[i + 1].Space;
        } else {
            first = !joins(i);
            last = i + 1 == text.size() || !joins(i + 1);
        }
        it.Place = first && last ? WordPlace::Alone
                   : first       ? WordPlace::Initial
                   : last        ? WordPlace::Final
                                 : WordPlace::Medial;
        // A code beyond the font's directory raises its bounds error, as the
        // classic hand's lookup does.
        if (font_ != nullptr && it.Code >= font_->Count()) font_->GetVertex(it.Code);
        it.Form = chooser_.Choose(forms_, it.Code, it.Place, random_);
        it.Shape = it.Form != nullptr ? ShapeOfForm(*font_, *it.Form) : MissingGlyphShape();
        if (it.Shape.Strokes.empty()) it.Shape.LiftBefore = it.Shape.LiftAfter = true;
        it.Instance = DrawInstance();
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        Item& it = items[i];
        it.Joined = joins(i) && !items[i - 1].Shape.LiftAfter && !it.Shape.LiftBefore;
        if (it.Joined) it.Join = PlanJoin(items[i - 1].Shape, it.Shape);
    }

    LinePen pen(line, style_.WidthFactor);
    double penX = 0;
    // Where the pen was heading when the letter before stopped: along its
    // exit where it stopped at the exit's start for the join.
    TPoint2D leaving{};
    // The marks of the word being written, placed.
    std::vector<StrokePoints> marks;
    const auto flushMarks = [&] {
        for (const StrokePoints& mark : marks) {
            pen.Lift();
            for (const TPoint2D p : mark)
                pen.To(p);
        }
        marks.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        Item& it = items[i];
        if (it.Space) {
            flushMarks();
            pen.Lift();
            if (pen.HasInk()) penX = std::max(penX, pen.Right());
            penX += kSpaceAdvance;
            continue;
        }
        const LetterShape& s = it.Shape;
        if (!it.Joined) {
            flushMarks();
            pen.Lift();
        }
        pen.Place(penX, s.Left, lineY + it.Instance.Rise);
        if (it.Alone) {
            for (const StrokePoints& stroke : s.Strokes) {
                pen.Lift();
                for (const TPoint2D p : stroke)
                    pen.To(pen.Placed(p));
            }
            for (const StrokePoints& mark : s.Marks) {
                pen.Lift();
                for (const TPoint2D p : mark)
                    pen.To(pen.Placed(p));
            }
            pen.Lift();
            if (pen.HasInk()) penX = pen.Right();
            continue;
        }
        const bool wordStart = !it.Joined;
        const bool nextJoined = i + 1 < text.size() && items[i + 1].Joined;
        const bool wordEnd = !nextJoined;
        const bool cutForNext = nextJoined && items[i + 1].Join.CutExit;
        const Span span = SpanOf(it, wordStart, wordEnd, cutForNext);
        for (std::size_t k = span.FirstStroke; k <= span.LastStroke; ++k) {
            const StrokePoints& stroke = s.Strokes[k];
            const bool firstStroke = k == span.FirstStroke, lastStroke = k == span.LastStroke;
            std::size_t from = firstStroke ? span.FirstIndex : 0;
            const std::size_t to = lastStroke ? span.LastIndex : stroke.size() - 1;
            const TPoint2D start = firstStroke ? span.FirstPoint : stroke.front();
            if (firstStroke && it.Joined && pen.Down()) {
                if (it.Join.Curve) {
                    // Arriving as the lead-in would have, else as the
                    // letter leaves its first point.
                    const std::size_t at = span.FirstIndex;
                    const TPoint2D arrive = at > 0 ? Direction(stroke[at - 1], stroke[at])
                                            : stroke.size() > 1 ? Direction(stroke[0], stroke[1])
                                                                : TPoint2D{};
                    StrokePoints curve;
                    AppendJoinCurve(pen.Last(), leaving, pen.Placed(start),
                                    pen.PlacedDirection(arrive), curve);
                    for (const TPoint2D p : curve)
                        pen.To(p);
                }
            } else {
                pen.Lift();
            }
            pen.To(pen.Placed(start));
            if (firstStroke && !span.CutFirst) ++from;
            for (std::size_t j = from; j <= to && j < stroke.size(); ++j)
                pen.To(pen.Placed(stroke[j]));
            if (lastStroke && span.CutLast) pen.To(pen.Placed(span.LastPoint));
        }
        leaving = pen.Heading();
        if (cutForNext && s.HasExit()) {
            const StrokePoints& last = s.Strokes.back();
            leaving = pen.PlacedDirection(Direction(last[s.ExitFrom], last[s.ExitFrom + 1]));
        }
        for (const StrokePoints& mark : s.Marks) {
            StrokePoints placed;
            for (const TPoint2D p : mark)
                placed.push_back(pen.Placed(p));
            marks.push_back(std::move(placed));
        }
        // The next letter or word starts where the whole letter ends; a
        // sign right after the word follows its ink.
        const bool signNext = i + 1 < text.size() && items[i + 1].Alone;
        const double whole = pen.Placed({s.Right, 0}).X;
        penX = wordEnd && signNext ? pen.Right() : std::max(pen.Right(), whole);
    }
    flushMarks();
    pen.Lift();
    AddLift(line);

    // The page's slant, about each line's base line.
    if (page_.Slant != 0) {
        const VertexBlock laidOut(line);
        for (std::int32_t i = 0; i < laidOut.Count(); ++i) {
            const TPoint2D p = laidOut.Point(i);
            if (!IsLinePoint(p.Y)) continue;
            const double v[2] = {p.X + (p.Y - lineY) * page_.Slant, p.Y};
            line.SetVertex(i, v);
        }
    }
}

} // namespace veska
