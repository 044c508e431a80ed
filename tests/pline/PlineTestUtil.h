// Helpers shared by the polyline tests: vertex rows, a whole-state snapshot
// and a check of an error's type and exact message.
#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "pline/Plines.h"

namespace veska {

using Rows = std::vector<std::vector<double>>;

inline Rows Vertices(const TPline& p) {
    Rows rows;
    for (std::int32_t i = 0; i < p.Count(); ++i) {
        const double* v = p.GetVertex(i);
        rows.emplace_back(v, v + p.Dimension());
    }
    return rows;
}

// Everything observable about a polyline, its storage address included.
struct Snapshot {
    explicit Snapshot(TPline& p)
        : count(p.Count()), capacity(p.Capacity()), dimension(p.Dimension()), tag(p.Tag),
          name(p.Name), boundsValid(p.BoundsValid()), storage(p.GetVertexPtr(0)),
          vertices(Vertices(p)) {}
    std::int32_t count, capacity, dimension, tag;
    std::string name;
    bool boundsValid;
    const double* storage;
    Rows vertices;
    bool operator==(const Snapshot&) const = default;
};

inline void PrintTo(const Snapshot& s, std::ostream* os) {
    *os << "{count " << s.count << ", capacity " << s.capacity << ", dimension " << s.dimension
        << ", tag " << s.tag << ", name \"" << s.name << "\", boundsValid " << s.boundsValid << "}";
}

// Runs op and checks that it raises exactly E (not a mere base) with message.
template <class E, class Op> void ExpectError(Op&& op, const std::string& message) {
    try {
        op();
        ADD_FAILURE() << "no exception, expected \"" << message << "\"";
    } catch (const E& e) {
        EXPECT_EQ(typeid(e), typeid(E)) << "for \"" << message << "\"";
        EXPECT_EQ(std::string(e.what()), message);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "wrong exception type: \"" << e.what() << "\", expected \"" << message
                      << "\"";
    }
}

} // namespace veska
