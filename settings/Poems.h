// Poem collections in memory and their text format. A collection file is
// single-byte text (Windows-1251) whose poems each end with the separator
// line; lines end with CR LF. Files written elsewhere (UTF-8, LF line ends)
// are turned into that text first (CollectionText.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veska {

// A poem is its lines in order; the first serves as its title.
using Poem = std::vector<std::string>;
// The list holds its poems by value: removing a poem or destroying the list
// frees them.
using PoemList = std::vector<Poem>;

inline constexpr std::string_view kPoemSeparator = "~next part~";
// The only line of the poem that stands in for an empty or unreadable
// collection.
inline constexpr std::string_view kEmptyListLine = "List is Empty";

// The longest line a collection's poem keeps: no page shows more characters
// than this, and the layout's cost grows with the line, so a longer line is
// cut here when the collection is read.
inline constexpr std::size_t kMostLineChars = 4096;

// How lines end in a collection's text. The file's own rule: a line ends at
// CR, which takes an LF right after it along, and a lone LF is an ordinary
// character. A text without any CR (written on a Unix system) has its lines
// ended by LF instead.
enum class LineBreaks { AtCr, AtLf };

// Reads the lines of a collection's bytes by `breaks`. Byte 26 ends the file,
// as does the last byte.
class PoemLineReader {
public:
    // `readError` says that reading the file stopped early on an error: the
    // reader then raises EInOutError where it would need a byte beyond `text`
    // instead of reporting the end.
    explicit PoemLineReader(std::string_view text, bool readError = false,
                            LineBreaks breaks = LineBreaks::AtCr);
    // The reader keeps a view of the bytes, so they must outlive it.
    explicit PoemLineReader(std::string&& text, bool readError = false,
                            LineBreaks breaks = LineBreaks::AtCr) = delete;

    // True when the next byte is 26 or there is none.
    bool AtEnd() const;
    // The next line without its line end; empty at the end.
    std::string ReadLine();

private:
    // The byte at `pos_`, or -1 at the end of the bytes read.
    int Peek(std::size_t at) const;

    std::string_view text_;
    bool readError_;
    LineBreaks breaks_;
    std::size_t pos_ = 0;
};

// What the poem loop makes of an empty line inside a poem. The saver and the
// dialog load empty lines as one space (a line the writer can place); the
// editor's install keeps them empty. The last line of a file is taken as it is
// either way.
enum class EmptyLines { AsSpace, Keep };

// The lines ReadPoems cut to kMostLineChars.
struct CutLines {
    std::size_t lines = 0;
    std::vector<std::size_t> poems; // the list's indexes of the poems they are in, once each
};

// Reads poems until the reader is at the end and appends each that has a line
// to `list`, every line cut to kMostLineChars (noted in `cut` when given). A
// read error raised by the reader passes through; the poems finished before
// it stay in `list`, the one being read is dropped.
void ReadPoems(PoemLineReader& reader, PoemList& list, EmptyLines emptyLines,
               CutLines* cut = nullptr);

// Takes out of a poem what its file could not give back as it was: byte 26,
// which would end the file, and then every line that would read as the
// separator. True when anything was taken out.
bool StripUnstorable(Poem& poem);

// The file's bytes for `list`: every line followed by `lineEnd` (CR LF in the
// file's own format), every poem (including the last and any without lines)
// followed by the separator line.
std::string EncodePoems(const PoemList& list, std::string_view lineEnd = "\r\n");

} // namespace veska
