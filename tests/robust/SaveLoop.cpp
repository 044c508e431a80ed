// Saves one file over and over through the program's own save functions,
// alternating between two versions, until it is killed. The kill test runs it.
//   robust_save_loop settings|poem-number|collection PATH
// poem-number needs an existing settings file at PATH.
#include <cstdio>
#include <cstring>
#include <string>

#include "SaveContents.h"
#include "settings/PoemFile.h"
#include "settings/SettingsFile.h"

int main(int argc, char** argv) {
    using namespace veska;
    if (argc != 3) {
        std::fprintf(stderr, "usage: robust_save_loop settings|poem-number|collection PATH\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::filesystem::path path = argv[2];
    if (mode == "start") return 0; // lets the test time a start of this program
    const TSaverSettings settings[2] = {robust::SettingsVersion(0), robust::SettingsVersion(1)};
    const PoemList lists[2] = {robust::CollectionVersion(0), robust::CollectionVersion(1)};
    try {
        for (unsigned i = 1;; ++i) {
            const int version = static_cast<int>(i % 2);
            if (mode == "settings") {
                WriteSettingsFile(path, settings[version]);
            } else if (mode == "poem-number") {
                TSaverSettings s;
                s.PoemNumber = robust::PoemNumberVersion(version);
                SavePoemNumber(s, path, false);
            } else if (mode == "collection") {
                SavePoemList(lists[version], path);
            } else {
                std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
                return 2;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "save failed: %s\n", e.what());
        return 1;
    }
}
