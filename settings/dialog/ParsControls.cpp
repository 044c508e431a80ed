#include "settings/dialog/ParsControls.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>

namespace veska {
namespace {

using enum ParsControl;
using K = ControlKind;
using L = LabelStyle;
using P = ButtonPicture;

// Left, top, width, height in client pixels.
constexpr std::array kPlaces = {
    ControlPlace{CBPoems, K::ComboBox, 8, 8, 225, 21},
    ControlPlace{SpeedButton6, K::ArrowButton, 239, 8, 23, 22, L::Plain, P::Previous},
    ControlPlace{SpeedButton7, K::ArrowButton, 263, 8, 23, 22, L::Plain, P::Next},
    ControlPlace{Memo, K::Memo, 8, 32, 281, 121},
    ControlPlace{SpeedButton2, K::PushButton, 296, 8, 151, 25, L::Plain, P::AddBlank},
    ControlPlace{SpeedButton4, K::PushButton, 296, 36, 151, 25, L::Plain, P::Delete},
    ControlPlace{SpeedButton8, K::PushButton, 296, 64, 151, 25, L::Plain, P::Install},
    ControlPlace{SpeedButton9, K::PushButton, 296, 92, 151, 25, L::Plain, P::Save},
    ControlPlace{Label2, K::Label, 347, 124, 37, 13, L::NavyRight},
    ControlPlace{Label4, K::Label, 394, 124, 32, 13},
    ControlPlace{Label5, K::Label, 296, 140, 89, 13, L::NavyRight},
    ControlPlace{Label6, K::Label, 394, 140, 32, 13},

    ControlPlace{LFontSize, K::Label, 21, 188, 84, 16},
    ControlPlace{SEFontSize, K::SpinEdit, 108, 185, 49, 22},
    ControlPlace{CBItalic, K::CheckBox, 21, 212, 100, 17, L::Plain, P::None, true},
    ControlPlace{CBBold, K::CheckBox, 21, 234, 100, 17, L::Plain, P::None, true},
    ControlPlace{LFontColor, K::Label, 23, 257, 84, 16},
    ControlPlace{BBFontColor, K::ColorButton, 106, 256, 51, 18},
    ControlPlace{LPictColor, K::Label, 23, 278, 84, 16},
    ControlPlace{BBPictColor, K::ColorButton, 106, 277, 51, 18},
    ControlPlace{LGroundColor, K::Label, 23, 299, 84, 16},
    ControlPlace{BBGroundColor, K::ColorButton, 106, 298, 51, 18},

    ControlPlace{CBRandNumber, K::CheckBox, 189, 185, 89, 17},
    ControlPlace{TBSpeed, K::TrackBar, 184, 206, 137, 20},
    ControlPlace{Label1, K::Label, 328, 208, 113, 12, L::Navy},
    ControlPlace{TBPause, K::TrackBar, 184, 229, 137, 20},
    ControlPlace{Label7, K::Label, 328, 231, 113, 13, L::Navy},
    ControlPlace{CBDrawGround, K::CheckBox, 189, 269, 164, 17},
    ControlPlace{TBSpeedDraw, K::TrackBar, 184, 289, 137, 20},
    ControlPlace{Label3, K::Label, 328, 291, 113, 13, L::Navy},
    // Beside the shuffle box, where the group's top row has room.
    ControlPlace{CBShaded, K::CheckBox, 300, 185, 141, 17},
    // In the bottom row, between the About and OK buttons.
    ControlPlace{CBNatural, K::CheckBox, 200, 337, 160, 17},

    ControlPlace{Button1, K::PushButton, 8, 335, 75, 21},
    ControlPlace{SpeedButton1, K::PushButton, 103, 335, 81, 21, L::Plain, P::About},
    ControlPlace{BitBtn2, K::PushButton, 376, 335, 75, 21, L::Plain, P::Ok},
};

constexpr std::array kFrames = {
    BevelFrame{3, 2, 452, 159, false},     // collection editor
    BevelFrame{3, 168, 452, 159, false},   // look and behaviour
    BevelFrame{9, 176, 160, 146, false},   // font group
    BevelFrame{177, 176, 272, 146, false}, // behaviour group
    BevelFrame{184, 256, 257, 17, true},   // between the sliders and the picture settings
};

constexpr std::array kRanges = {
    ControlRange{TBSpeed, 1, 80, 10, 2},
    ControlRange{TBPause, 1, 60, 6, 1},
    ControlRange{TBSpeedDraw, 1, 200, 20, 5},
    ControlRange{SEFontSize, 10, 60, 1, 0},
};

} // namespace

const char* ControlName(ParsControl id) {
    static constexpr const char* kNames[] = {
        "ParsForm",     "CBPoems",      "SpeedButton6",  "SpeedButton7", "Memo",
        "SpeedButton2", "SpeedButton4", "SpeedButton8",  "SpeedButton9", "Label2",
        "Label4",       "Label5",       "Label6",        "LFontSize",    "SEFontSize",
        "CBItalic",     "CBBold",       "LFontColor",    "BBFontColor",  "LPictColor",
        "BBPictColor",  "LGroundColor", "BBGroundColor", "CBRandNumber", "TBSpeed",
        "Label1",       "TBPause",      "Label7",        "CBDrawGround", "TBSpeedDraw",
        "Label3",       "CBShaded",     "CBNatural",     "Button1",      "SpeedButton1",
        "BitBtn2"};
    static_assert(std::size(kNames) == static_cast<std::size_t>(BitBtn2) + 1);
    return kNames[static_cast<std::size_t>(id)];
}

std::span<const ControlPlace> ParsControlPlaces() {
    return kPlaces;
}

std::span<const BevelFrame> ParsBevelFrames() {
    return kFrames;
}

const ControlPlace& PlaceOf(ParsControl id) {
    for (const auto& p : kPlaces)
        if (p.id == id) return p;
    throw std::out_of_range("PlaceOf: the control has no place");
}

const ControlRange& RangeOf(ParsControl id) {
    for (const auto& r : kRanges)
        if (r.id == id) return r;
    throw std::out_of_range("RangeOf: the control has no range");
}

std::int32_t ClampToRange(ParsControl id, std::int32_t value) {
    const auto& r = RangeOf(id);
    return std::clamp(value, r.min, r.max);
}

} // namespace veska
