// A settings dialog over a fake view, with its files in a fresh folder.
#pragma once

#include "FakeParsView.h"
#include "settings/dialog/ParsForm.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace veska::test {

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A collection file's bytes for the given poems.
inline std::string Collection(std::initializer_list<std::vector<std::string>> poems) {
    std::string out;
    for (const auto& poem : poems) {
        for (const auto& line : poem)
            out += line + "\r\n";
        out += "~next part~\r\n";
    }
    return out;
}

// Sixteen little-endian fields; the last is the double's bit pattern.
inline std::string Record(std::initializer_list<std::int64_t> fields) {
    std::string out;
    int i = 0;
    for (auto f : fields) {
        int width = i++ == 15 ? 8 : 4;
        for (int b = 0; b < width; ++b)
            out += static_cast<char>((static_cast<std::uint64_t>(f) >> (8 * b)) & 0xFF);
    }
    return out;
}

inline std::int32_t FieldAt(const std::string& record, std::size_t offset) {
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b)
        v = (v << 8) | static_cast<unsigned char>(record.at(offset + static_cast<std::size_t>(b)));
    return static_cast<std::int32_t>(v);
}

class DialogTest : public ::testing::Test {
protected:
    TParsForm& Open() {
        form = std::make_unique<TParsForm>(view, paths);
        form->FormCreate();
        return *form;
    }
    // Opens with the given poems and shows poem `index`.
    TParsForm& OpenWithPoems(std::initializer_list<std::vector<std::string>> poems,
                             std::int32_t index = 0) {
        WriteBytes(paths.collectionFile, Collection(poems));
        WriteBytes(paths.settingsFile, Record({1, 1, 1, 5, 40, 0, 0, 0x8080, 0x808000, 0, 0, 0,
                                               index, 5, 10, 0x3FE999999999999A}));
        return Open();
    }
    std::vector<std::string> PoemsFirstLines() const {
        std::vector<std::string> out;
        for (const auto& p : form->Poems())
            out.push_back(p.empty() ? "<none>" : p.front());
        return out;
    }
    // The counters as the user reads them: total, current.
    std::pair<std::string, std::string> Counters() {
        return {view.captions[ParsControl::Label4], view.captions[ParsControl::Label6]};
    }

    TempFolder folder{"dialog"};
    std::filesystem::path dir = folder.Path();
    ParsPaths paths{dir / "veska.cfg", dir / "veska.pms", {}};
    FakeParsView view;
    std::unique_ptr<TParsForm> form;
};

} // namespace veska::test
