// Helpers shared by the polyline tests: vertex rows, a whole-state snapshot
// and a check of an error's type and exact message.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "pline/Plines.h"
#include "tests/support/TempFolder.h"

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

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The filer record of Tag 0, an empty Name, Dimension 2 and the vertices
// (10, 20) and (30.5, -1.25): 67 bytes.
inline const Bytes kFilerExample = ToBytes(std::string_view("\x06\x01\x50"
                                                            "\x06\x0Bpline begin"
                                                            "\x02\x00"
                                                            "\x06\x00"
                                                            "\x02\x02"
                                                            "\x02\x02"
                                                            "\x00\x00\x00\x00\x00\x00\x24\x40"
                                                            "\x00\x00\x00\x00\x00\x00\x34\x40"
                                                            "\x00\x00\x00\x00\x00\x80\x3E\x40"
                                                            "\x00\x00\x00\x00\x00\x00\xF4\xBF"
                                                            "\x06\x09pline end",
                                                            67));

// The same vertices in the obsolete format, with the name "AB": 60 bytes.
inline const Bytes kObsoleteExample = ToBytes(std::string_view("p"
                                                               "\x0Bpline start"
                                                               "\x08"
                                                               "\x02\x00"
                                                               "\x00\x00\x00\x00\x00\x00\x24\x40"
                                                               "\x00\x00\x00\x00\x00\x00\x34\x40"
                                                               "\x00\x00\x00\x00\x00\x80\x3E\x40"
                                                               "\x00\x00\x00\x00\x00\x00\xF4\xBF"
                                                               "\x0Bpline endAB",
                                                               60));

inline const Rows kExampleVertices = {{10, 20}, {30.5, -1.25}};

// The shared temporary folder, naming its files as strings, the way the
// polyline API takes them.
class TempDir : public test::TempFolder {
public:
    TempDir() : TempFolder("pline") {}

    std::string operator/(const std::string& name) const { return (Path() / name).string(); }

    std::string Write(const std::string& name, const Bytes& bytes) const {
        const std::string file = *this / name;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return file;
    }
};

inline Bytes ReadFileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace veska
