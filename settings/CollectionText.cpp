#include "settings/CollectionText.h"

#include <algorithm>
#include <string_view>

#include "base/CodePage.h"

namespace veska {

namespace {

constexpr char kEndOfFile = 26;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view LineEndBytes(LineEnd end) {
    switch (end) {
    case LineEnd::Lf:
        return "\n";
    case LineEnd::Cr:
        return "\r";
    case LineEnd::CrLf:
        break;
    }
    return "\r\n";
}

} // namespace

CollectionText DecodeCollection(std::string bytes) {
    CollectionText result;
    // What the reader reads: everything before the first byte 26.
    const std::size_t end = bytes.find(kEndOfFile);
    std::string_view read(bytes.data(), end == std::string::npos ? bytes.size() : end);
    if (end != std::string::npos) {
        result.endByte = true;
        result.endByteAt = end;
        result.bytesAfterEnd = bytes.size() - end - 1;
    }

    const bool bom = read.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (bom || IsMultibyteUtf8(read)) {
        result.form.encoding = bom ? TextEncoding::Utf8WithBom : TextEncoding::Utf8;
        if (bom) read.remove_prefix(kByteOrderMark.size());
        result.text = Utf8ToCp1251(read, result.replacedChars);
    } else {
        result.text = std::move(bytes);
    }
    const std::string_view text(result.text.data(), std::min(result.text.size(), read.size()));
    result.nulBytes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\0'));

    // The first line end tells the file's: any CR means the file's own rule.
    const std::size_t cr = text.find('\r');
    if (cr != std::string_view::npos) {
        const bool pair = cr + 1 < text.size() && text[cr + 1] == '\n';
        // Windows-1251 text has always been written back with CR LF.
        result.form.lineEnd =
            pair || result.form.encoding == TextEncoding::Cp1251 ? LineEnd::CrLf : LineEnd::Cr;
    } else if (text.find('\n') != std::string_view::npos) {
        result.breaks = LineBreaks::AtLf;
        result.form.lineEnd = LineEnd::Lf;
    } else {
        // A single line: the usual line end of where such a file comes from.
        result.form.lineEnd =
            result.form.encoding == TextEncoding::Utf8 ? LineEnd::Lf : LineEnd::CrLf;
    }
    return result;
}

// The lines of `list` ended by a lone CR. A line that starts with an LF
// would make that CR and its LF one line end when read: the CR before such a
// line is written with an LF of its own.
std::string EncodeWithCr(const PoemList& list) {
    std::string text;
    bool open = false; // a line was written and waits for its end
    auto add = [&](std::string_view line) {
        if (open) text += line.empty() || line.front() != '\n' ? "\r" : "\r\n";
        text += line;
        open = true;
    };
    for (const Poem& poem : list) {
        for (const std::string& line : poem)
            add(line);
        add(kPoemSeparator);
    }
    if (open) text += '\r';
    return text;
}

std::string EncodeCollection(const PoemList& list, const CollectionForm& form) {
    std::string text = form.lineEnd == LineEnd::Cr ? EncodeWithCr(list)
                                                   : EncodePoems(list, LineEndBytes(form.lineEnd));
    switch (form.encoding) {
    case TextEncoding::Cp1251:
        return text;
    case TextEncoding::Utf8:
        return Cp1251ToUtf8(text);
    case TextEncoding::Utf8WithBom:
        break;
    }
    return std::string(kByteOrderMark) + Cp1251ToUtf8(text);
}

} // namespace veska
