// The two versions of each file that the save loop writes in turn, shared by
// the loop and the test that kills it.
#pragma once

#include <cstdint>
#include <string>

#include "settings/Poems.h"
#include "settings/SaverSettings.h"

namespace veska::robust {

inline TSaverSettings SettingsVersion(int version) {
    TSaverSettings s;
    if (version == 1) {
        s.Italic = 1;
        s.Bold = 1;
        s.Speed = 80;
        s.SpeedDraw = 200;
        s.FontColor = 0x00123456;
        s.Pause = 60;
        s.FontSize = 60;
        s.WidthFactor = 0.8;
    }
    return s;
}

// PoemNumber values whose four bytes all differ between the versions, so a
// torn write would show.
inline std::int32_t PoemNumberVersion(int version) {
    return version == 0 ? 0x11223344 : 0x55667788;
}

// A short list and a long one (about 200 kB), so that the long write is
// likely to be under way when the kill comes.
inline PoemList CollectionVersion(int version) {
    PoemList list;
    const int poems = version == 0 ? 3 : 2000;
    for (int p = 0; p < poems; ++p) {
        Poem poem;
        for (int line = 0; line < 4; ++line) {
            poem.push_back("Poem " + std::to_string(p) + ", line " + std::to_string(line) +
                           (version == 0 ? " old" : " \xed\xee\xe2\xe0\xff new"));
        }
        list.push_back(poem);
    }
    return list;
}

} // namespace veska::robust
