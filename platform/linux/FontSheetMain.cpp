// fontsheet on Linux: the font's review sheets, their pages in the screen's
// ink (Qt's painter).
#include "platform/qt/PainterInkPages.h"
#include "tools/fontsheet/FontSheetTool.h"

int main(int argc, char** argv) {
    return veska::fontsheet::FontSheetMain(argc, argv, veska::PainterInkPages());
}
