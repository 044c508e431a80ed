// A library that pretends to be the old Windows password check, for the test
// that proves the saver never loads one from its own or the current folder.
// Loading it leaves a marker file; its check refuses every stop.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Marker {
    Marker() {
        if (const char* path = std::getenv("VESKA_PLANTED_MARKER")) {
            if (std::FILE* f = std::fopen(path, "w")) std::fclose(f);
        }
    }
} g_marker;

} // namespace

extern "C" std::int32_t VerifyScreenSavePwd(void*) {
    return 0;
}
