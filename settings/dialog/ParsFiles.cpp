#include "settings/dialog/ParsFiles.h"

#include "base/Errors.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace veska {
namespace {

constexpr std::size_t kRecordSize = 68;
const std::string kSeparator = "~next part~";

// Reads collection lines: CR, CR LF or a lone CR end a line; byte 26 or the
// end of the file end the file.
class LineReader {
public:
    explicit LineReader(std::istream& in) : in_(in) {}
    bool AtEnd() {
        int c = in_.peek();
        return c == std::char_traits<char>::eof() || c == 26;
    }
    std::string ReadLine() {
        std::string line;
        for (;;) {
            int c = in_.peek();
            if (c == std::char_traits<char>::eof() || c == 26) break;
            in_.get();
            if (c == '\r') {
                if (in_.peek() == '\n') in_.get();
                break;
            }
            line += static_cast<char>(c);
        }
        return line;
    }

private:
    std::istream& in_;
};

void ReadPoemLoop(std::istream& in, bool spaceForEmpty, const std::function<void(Poem&&)>& out) {
    LineReader reader(in);
    while (!reader.AtEnd()) {
        Poem poem;
        std::string line = reader.ReadLine();
        while (!reader.AtEnd() && line != kSeparator) {
            poem.push_back(line.empty() && spaceForEmpty ? " " : line);
            line = reader.ReadLine();
        }
        if (line != kSeparator) poem.push_back(line);
        if (!poem.empty()) out(std::move(poem));
    }
}

} // namespace

std::optional<std::string> ReadSettingsRecord(const std::filesystem::path& file) {
    std::fstream in(file, std::ios::in | std::ios::out | std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(kRecordSize, '\0');
    in.read(bytes.data(), kRecordSize);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void WriteSettingsRecord(const std::filesystem::path& file, const std::string& record) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw EInOutError("I/O error 5");
        out.write(record.data(), static_cast<std::streamsize>(record.size()));
        out.flush();
        if (!out) throw EInOutError("I/O error 5");
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) throw EInOutError("I/O error 5");
}

void LoadCollection(PoemList& poems, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (in) {
        ReadPoemLoop(in, true, [&](Poem&& p) { poems.push_back(std::move(p)); });
    } else if (!std::filesystem::exists(file)) {
        std::ofstream create(file, std::ios::binary);
    }
    if (poems.empty()) poems.push_back({"List is Empty"});
}

bool SaveCollection(const PoemList& poems, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const auto& poem : poems) {
        for (const auto& line : poem)
            out << line << "\r\n";
        out << kSeparator << "\r\n";
    }
    out.flush();
    if (!out) throw EWriteError("Stream write error");
    return true;
}

struct InstallSource::Impl {
    std::ifstream in;
};

InstallSource::InstallSource(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
InstallSource::InstallSource(InstallSource&&) noexcept = default;
InstallSource& InstallSource::operator=(InstallSource&&) noexcept = default;
InstallSource::~InstallSource() = default;

std::optional<InstallSource> InstallSource::Open(const std::filesystem::path& file) {
    // A folder or a device is not a collection, even where the system lets
    // it be opened.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    auto impl = std::make_unique<Impl>();
    impl->in.open(file, std::ios::binary);
    if (!impl->in) return std::nullopt;
    return InstallSource(std::move(impl));
}

void InstallSource::ReadPoems(const std::function<void(Poem&&)>& poem) {
    ReadPoemLoop(impl_->in, false, poem);
}

} // namespace veska
