// How the natural hand joins two letters of a word, by the pair, as the
// Russian copybook teaches it:
// - from the base line (the usual): the first letter's exit rises into the
//   second's lead-in at the joining height, both written whole;
// - low, into a letter whose lead-in falls to a hook on the base line (л, м,
//   я) after one whose exit rises from its foot: the first stops at its foot
//   and the join runs along the line into the hook, the lead-in left out;
// - high, after a letter whose exit stays at the top (о, в, ю): the join runs
//   from there to where the second letter proper begins (a stem's top, a
//   bowl's, a hook), its lead-in left out.
// Letters whose ends fit none of these are joined as they stand, the exit's
// end to the lead-in's start.
#pragma once

#include "render/LetterShape.h"

namespace veska {

enum class JoinKind : std::uint8_t { AsTheyStand, FromTheBaseLine, Low, High };

struct JoinPlan {
    JoinKind Kind = JoinKind::AsTheyStand;
    bool CutExit = false;    // the first letter stops where its letter proper ends
    bool DropLeadIn = false; // the second starts where its letter proper begins
    bool Curve = false;      // a joining curve of the hand's own runs between them
};

// The plan for `before` followed by `after`, both in font units, upright,
// on the base line.
JoinPlan PlanJoin(const LetterShape& before, const LetterShape& after);

// Appends to `out` the joining curve from `from` (leaving in direction
// `leave`) to `to` (arriving in direction `arrive`), both ends excluded:
// a cubic whose ends follow the strokes it joins. Directions need not be of
// unit length; a zero one follows the chord.
void AppendJoinCurve(TPoint2D from, TPoint2D leave, TPoint2D to, TPoint2D arrive,
                     StrokePoints& out);

} // namespace veska
