#include "render/FontForms.h"

#include "base/Rounding.h"
#include "render/Vertex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace veska {

namespace {

constexpr std::int32_t kDirectory = 256;
constexpr std::int32_t kHeader = 4;
// More forms than any hand needs: a table that claims more is not one.
constexpr std::int32_t kMostFormsPerCode = 64;
constexpr std::int64_t kMostForms = std::int64_t{kDirectory} * kMostFormsPerCode;

struct Invalid {
    const char* why;
};

// One whole number of the table: a vertex (value, kFormTableY).
std::int64_t Field(const TPline& font, std::int64_t at) {
    const TPoint2D v = VertexPoint(font, static_cast<std::int32_t>(at));
    if (v.Y != kFormTableY || !std::isfinite(v.X) || v.X != std::floor(v.X) ||
        std::fabs(v.X) > 2147483647.0)
        throw Invalid{"a field of the form table is not a lift holding a whole number"};
    return static_cast<std::int64_t>(v.X);
}

bool HoldsGlyph(TPoint2D entry) {
    return entry.X + entry.Y > 0;
}

// The records of the table that ends `font`, checked; none when the font
// has no table. Throws Invalid for a table that does not hold together.
std::vector<GlyphForm> ReadTable(const TPline& font) {
    const std::int64_t count = font.Count();
    if (count < kDirectory + kHeader + 1) return {};
    const TPoint2D trailer = VertexPoint(font, static_cast<std::int32_t>(count - 1));
    if (trailer.Y != kFormTrailerY) return {};
    if (!std::isfinite(trailer.X) || trailer.X != std::floor(trailer.X) || trailer.X < kDirectory ||
        trailer.X > static_cast<double>(count - 1 - kHeader))
        throw Invalid{"the form table's start lies outside the stroke data"};
    const auto start = static_cast<std::int64_t>(trailer.X);
    if (Field(font, start) != static_cast<std::int64_t>(kFormTableMagic))
        throw Invalid{"the form table does not begin with its mark"};
    if (Field(font, start + 1) != static_cast<std::int64_t>(kFormTableVersion))
        throw Invalid{"the form table is of another version"};
    const std::int64_t forms = Field(font, start + 2);
    const std::int64_t fields = Field(font, start + 3);
    if (forms < 0 || forms > kMostForms || fields < kFormFields || fields > 1024)
        throw Invalid{"the form table's size is out of range"};
    if (start + kHeader + forms * fields != count - 1)
        throw Invalid{"the form table is cut short or runs on"};

    std::vector<GlyphForm> out;
    out.reserve(static_cast<std::size_t>(forms));
    for (std::int64_t k = 0; k < forms; ++k) {
        const std::int64_t at = start + kHeader + k * fields;
        std::int64_t f[kFormFields];
        for (std::int32_t i = 0; i < kFormFields; ++i)
            f[i] = Field(font, at + i);
        // Fields a later version adds must still be whole numbers.
        for (std::int64_t i = kFormFields; i < fields; ++i)
            Field(font, at + i);
        if (f[0] < 0 || f[0] >= kDirectory) throw Invalid{"a form's code is out of range"};
        if (f[1] < 0 || f[1] > static_cast<std::int64_t>(FormPlace::Final))
            throw Invalid{"a form's place is unknown"};
        const auto inStrokes = [&](std::int64_t i) { return i >= kDirectory && i < start; };
        GlyphForm g;
        g.Code = static_cast<std::int32_t>(f[0]);
        g.Place = static_cast<FormPlace>(f[1]);
        g.First = static_cast<std::int32_t>(f[2]);
        g.Last = static_cast<std::int32_t>(f[3]);
        g.BodyFrom = static_cast<std::int32_t>(f[4]);
        g.BodyTo = static_cast<std::int32_t>(f[5]);
        g.MarksFrom = static_cast<std::int32_t>(f[6]);
        g.MarksTo = static_cast<std::int32_t>(f[7]);
        if (!inStrokes(g.First) || !inStrokes(g.Last) || g.Last < g.First)
            throw Invalid{"a form's vertices lie outside the stroke data"};
        if (g.BodyFrom < g.First || g.BodyTo > g.Last || g.BodyTo < g.BodyFrom)
            throw Invalid{"a form's letter lies outside its vertices"};
        const bool marks = g.MarksFrom <= g.MarksTo;
        if (marks && (g.MarksFrom <= g.BodyTo || g.MarksTo > g.Last))
            throw Invalid{"a form's marks lie outside its vertices"};
        if (!marks) {
            g.MarksFrom = g.Last + 1;
            g.MarksTo = g.Last;
        }
        out.push_back(g);
    }
    return out;
}

} // namespace

FontForms FontForms::Read(const TPline* font, std::string* why) {
    FontForms result;
    if (why != nullptr) why->clear();
    if (font == nullptr) return result;
    std::vector<GlyphForm> table;
    try {
        table = ReadTable(*font);
    } catch (const Invalid& e) {
        if (why != nullptr) *why = e.why;
        table.clear();
    }
    const std::int32_t entries = std::min(font->Count(), kDirectory);
    // Each code's table forms, its main form first, checked against the
    // directory: a main form is exactly its entry's glyph.
    std::array<std::vector<GlyphForm>, kDirectory> byCode;
    bool valid = true;
    for (const GlyphForm& g : table) {
        auto& forms = byCode[static_cast<std::size_t>(g.Code)];
        if (g.Place == FormPlace::Main) {
            const TPoint2D e = g.Code < entries ? VertexPoint(*font, g.Code) : TPoint2D{0, 0};
            const bool sameAsEntry =
                HoldsGlyph(e) && RoundToInt32(e.X) == g.First && RoundToInt32(e.Y) == g.Last;
            if (!sameAsEntry || (!forms.empty() && forms.front().Place == FormPlace::Main)) {
                if (why != nullptr) *why = "a main form is not its directory entry's glyph";
                valid = false;
                break;
            }
            forms.insert(forms.begin(), g);
        } else {
            forms.push_back(g);
        }
    }
    for (std::int32_t code = 0; valid && code < kDirectory; ++code) {
        const auto& forms = byCode[static_cast<std::size_t>(code)];
        if (!forms.empty() && forms.front().Place != FormPlace::Main) {
            if (why != nullptr) *why = "a code has further forms but no main form";
            valid = false;
        }
    }
    result.hasTable_ = valid && !table.empty();
    for (std::int32_t code = 0; code < kDirectory; ++code) {
        auto& forms = byCode[static_cast<std::size_t>(code)];
        if (!result.hasTable_) forms.clear();
        if (forms.empty() && code < entries) {
            const TPoint2D e = VertexPoint(*font, code);
            if (HoldsGlyph(e)) {
                GlyphForm g;
                g.Code = code;
                g.First = RoundToInt32(e.X);
                g.Last = RoundToInt32(e.Y);
                g.BodyFrom = g.First;
                g.BodyTo = g.Last;
                g.MarksFrom = g.Last == INT32_MAX ? g.Last : g.Last + 1;
                g.MarksTo = g.MarksFrom - 1;
                forms.push_back(g);
            }
        }
        result.from_[static_cast<std::size_t>(code)] =
            static_cast<std::int32_t>(result.forms_.size());
        result.count_[static_cast<std::size_t>(code)] = static_cast<std::int32_t>(forms.size());
        result.forms_.insert(result.forms_.end(), forms.begin(), forms.end());
    }
    return result;
}

std::span<const GlyphForm> FontForms::Of(std::int32_t code) const {
    if (code < 0 || code >= kDirectory) return {};
    const auto i = static_cast<std::size_t>(code);
    return {forms_.data() + from_[i], static_cast<std::size_t>(count_[i])};
}

std::vector<TPoint2D> EncodeFormTable(const std::vector<GlyphForm>& forms,
                                      std::int32_t tableStart) {
    std::vector<TPoint2D> out;
    const auto field = [&](double v) { out.push_back({v, kFormTableY}); };
    field(kFormTableMagic);
    field(kFormTableVersion);
    field(static_cast<double>(forms.size()));
    field(kFormFields);
    for (const GlyphForm& g : forms) {
        const bool marks = g.MarksFrom <= g.MarksTo;
        for (const std::int32_t v :
             {g.Code, static_cast<std::int32_t>(g.Place), g.First, g.Last, g.BodyFrom, g.BodyTo,
              marks ? g.MarksFrom : g.Last + 1, marks ? g.MarksTo : g.Last})
            field(v);
    }
    out.push_back({static_cast<double>(tableStart), kFormTrailerY});
    return out;
}

} // namespace veska
