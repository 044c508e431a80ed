#include "settings/Poems.h"

#include "base/Errors.h"

#include <algorithm>

namespace veska {

namespace {
constexpr int kCr = 13;
constexpr int kLf = 10;
constexpr int kEndOfFile = 26;
} // namespace

PoemLineReader::PoemLineReader(std::string_view text, bool readError, LineBreaks breaks)
    : text_(text), readError_(readError), breaks_(breaks) {}

int PoemLineReader::Peek(std::size_t at) const {
    if (at < text_.size()) return static_cast<unsigned char>(text_[at]);
    if (readError_) throw EInOutError("Read error in the poem collection");
    return -1;
}

bool PoemLineReader::AtEnd() const {
    int next = Peek(pos_);
    return next < 0 || next == kEndOfFile;
}

std::string PoemLineReader::ReadLine() {
    std::size_t start = pos_;
    for (;;) {
        int c = Peek(pos_);
        if (c < 0 || c == kEndOfFile) return std::string(text_.substr(start, pos_ - start));
        if (c == kCr && breaks_ == LineBreaks::AtCr) {
            std::string line(text_.substr(start, pos_ - start));
            ++pos_;
            if (Peek(pos_) == kLf) ++pos_;
            return line;
        }
        if (c == kLf && breaks_ == LineBreaks::AtLf) {
            std::string line(text_.substr(start, pos_ - start));
            ++pos_;
            return line;
        }
        ++pos_;
    }
}

void ReadPoems(PoemLineReader& reader, PoemList& list, EmptyLines emptyLines, CutLines* cut) {
    while (!reader.AtEnd()) {
        Poem poem;
        std::size_t cutHere = 0;
        auto next = [&] {
            std::string line = reader.ReadLine();
            if (line.size() > kMostLineChars) {
                line.resize(kMostLineChars);
                line.shrink_to_fit();
                ++cutHere;
            }
            return line;
        };
        std::string line = next();
        // The separator is tested first: a poem whose separator was read is
        // finished even if the next look ahead fails.
        while (line != kPoemSeparator && !reader.AtEnd()) {
            if (line.empty() && emptyLines == EmptyLines::AsSpace) line.push_back(' ');
            poem.push_back(std::move(line));
            line = next();
        }
        if (line != kPoemSeparator) poem.push_back(std::move(line));
        if (poem.empty()) continue;
        if (cut && cutHere > 0) {
            cut->lines += cutHere;
            cut->poems.push_back(list.size());
        }
        list.push_back(std::move(poem));
    }
}

bool StripUnstorable(Poem& poem) {
    bool stripped = false;
    for (std::string& line : poem) {
        const auto end = std::remove(line.begin(), line.end(), static_cast<char>(kEndOfFile));
        stripped = stripped || end != line.end();
        line.erase(end, line.end());
    }
    const auto end = std::remove(poem.begin(), poem.end(), kPoemSeparator);
    stripped = stripped || end != poem.end();
    poem.erase(end, poem.end());
    return stripped;
}

std::string EncodePoems(const PoemList& list, std::string_view lineEnd) {
    std::string bytes;
    for (const Poem& poem : list) {
        for (const std::string& line : poem) {
            bytes += line;
            bytes += lineEnd;
        }
        bytes += kPoemSeparator;
        bytes += lineEnd;
    }
    return bytes;
}

} // namespace veska
