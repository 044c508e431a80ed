#include "host/AnimatedSvg.h"

#include <algorithm>
#include <cmath>

#include "host/InkmlFile.h"
#include "ink/PenOutline.h"

namespace veska {

namespace {

// A stroke's mask moves on at most every this many samples.
constexpr std::size_t kSamplesPerKey = 6;

std::string Colour(TColor c) {
    static const char* digits = "0123456789abcdef";
    std::string out = "#";
    for (const int shift : {0, 8, 16}) {
        const unsigned byte = (c >> shift) & 0xFFu;
        out += digits[byte >> 4];
        out += digits[byte & 0xFu];
    }
    return out;
}

std::string Seconds(double milliseconds) {
    return Decimal(milliseconds / 1000, 4) + "s";
}

std::string LinePath(const std::vector<InkPoint>& line) {
    std::string d;
    for (std::size_t i = 0; i < line.size(); ++i) {
        d += i == 0 ? "M" : " L";
        d += Decimal(line[i].X, 2) + " " + Decimal(line[i].Y, 2);
    }
    return d;
}

std::string OutlinePath(const RecordedStroke& stroke) {
    PenOutline outline({stroke.Hair, stroke.Full});
    outline.Build(stroke.Line, true);
    std::string d;
    std::size_t at = 0;
    for (const std::size_t count : outline.Runs()) {
        for (std::size_t k = 0; k < count; ++k) {
            const InkPoint p = outline.Points()[at + k];
            d += k == 0 ? "M" : " L";
            d += Decimal(p.X, 2) + " " + Decimal(p.Y, 2);
        }
        d += " Z";
        at += count;
    }
    return d;
}

double LineLength(const std::vector<InkPoint>& line) {
    double length = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        length += std::hypot(line[i].X - line[i - 1].X, line[i].Y - line[i - 1].Y);
    return length;
}

void AddStroke(const RecordedStroke& stroke, std::size_t number, std::string& defs,
               std::string& body) {
    if (stroke.Samples.empty() || stroke.Line.empty()) return;
    // Appended, not added to a literal: GCC 12 warns of an overlap there.
    std::string id = "m";
    id += std::to_string(number);
    const double start = stroke.Samples.front().T;
    const double duration = std::max(stroke.Samples.back().T - start, 1.0);
    // The dash is the line and a little more, so that at its end it covers
    // the whole line whatever length the browser measures.
    const double dash = LineLength(stroke.Line) + 1;
    std::string keyTimes;
    std::string values;
    const std::size_t n = stroke.Samples.size();
    for (std::size_t i = 0; i < n; i += kSamplesPerKey) {
        if (!keyTimes.empty()) {
            keyTimes += ";";
            values += ";";
        }
        keyTimes += Decimal((stroke.Samples[i].T - start) / duration, 4);
        values += Decimal(dash - stroke.Along[i], 2);
    }
    keyTimes += ";1";
    values += ";0";
    const double reach = (stroke.Shaded ? stroke.Full : stroke.EvenWidth) + 3;
    defs += "<mask id=\"" + id +
            "\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"100%\" height=\"100%\">"
            "<path d=\"" +
            LinePath(stroke.Line) + "\" fill=\"none\" stroke=\"#fff\" stroke-width=\"" +
            Decimal(reach, 2) +
            "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-dasharray=\"" +
            Decimal(dash, 2) + " " + Decimal(dash, 2) + "\" stroke-dashoffset=\"" +
            Decimal(dash, 2) + "\"><animate attributeName=\"stroke-dashoffset\" begin=\"" +
            Seconds(start) + "\" dur=\"" + Seconds(duration) + "\" values=\"" + values +
            "\" keyTimes=\"" + keyTimes + "\" fill=\"freeze\"/></path></mask>\n";
    body += "<g mask=\"url(#" + id +
            ")\" visibility=\"hidden\"><set attributeName=\"visibility\" "
            "to=\"visible\" begin=\"" +
            Seconds(start) + "\" fill=\"freeze\"/>";
    if (stroke.Shaded) {
        body += "<path d=\"" + OutlinePath(stroke) + "\" fill=\"" + Colour(stroke.Color) + "\"/>";
    } else {
        body += "<path d=\"" + LinePath(stroke.Line) + "\" fill=\"none\" stroke=\"" +
                Colour(stroke.Color) + "\" stroke-width=\"" + std::to_string(stroke.EvenWidth) +
                "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    }
    body += "</g>\n";
}

} // namespace

std::string AnimatedSvgText(const PageRecord& page) {
    const std::string w = std::to_string(page.Size.Width);
    const std::string h = std::to_string(page.Size.Height);
    std::string defs;
    std::string body;
    for (std::size_t i = 0; i < page.Strokes.size(); ++i)
        AddStroke(page.Strokes[i], i, defs, body);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n<rect width=\"" + w +
           "\" height=\"" + h + "\" fill=\"" + Colour(page.Ground) + "\"/>\n<defs>\n" + defs +
           "</defs>\n" + body + "</svg>\n";
}

} // namespace veska
