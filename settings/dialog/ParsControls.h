// The settings dialog's controls: their ids, kinds, places and ranges. Both
// front ends build the window from this one table, so the dialog looks the
// same wherever it runs and the logic names each control the same way.
#pragma once

#include <cstdint>
#include <span>

namespace veska {

enum class ParsControl {
    Form,
    // collection editor
    CBPoems,
    SpeedButton6,
    SpeedButton7,
    Memo,
    SpeedButton2,
    SpeedButton4,
    SpeedButton8,
    SpeedButton9,
    Label2,
    Label4,
    Label5,
    Label6,
    // font group
    LFontSize,
    SEFontSize,
    CBItalic,
    CBBold,
    LFontColor,
    BBFontColor,
    LPictColor,
    BBPictColor,
    LGroundColor,
    BBGroundColor,
    // behaviour group
    CBRandNumber,
    TBSpeed,
    Label1,
    TBPause,
    Label7,
    CBDrawGround,
    TBSpeedDraw,
    Label3,
    CBShaded,  // the shaded pen (PenChoice.h) rather than the even line
    CBNatural, // the natural hand (PenChoice.h) rather than the classic one
    // bottom row
    Button1,
    SpeedButton1,
    BitBtn2,
};

enum class ControlKind {
    ComboBox,    // editable drop-down
    ArrowButton, // flat button with a picture only
    Memo,        // multi-line text, no word wrap
    PushButton,  // push button, with a picture where the table gives one
    Label,
    SpinEdit,
    CheckBox,
    ColorButton, // shows a solid bar in its colour
    TrackBar,    // horizontal, ticks below
};

enum class LabelStyle { Plain, Navy, NavyRight };

enum class ButtonPicture { None, Previous, Next, AddBlank, Delete, Install, Save, Ok, About };

struct ControlPlace {
    ParsControl id;
    ControlKind kind;
    std::int32_t left, top, width, height;
    LabelStyle labelStyle = LabelStyle::Plain;
    ButtonPicture picture = ButtonPicture::None;
    bool captionLeft = false; // check box with its caption left of the box
};

// A slider's or spin edit's range and steps.
struct ControlRange {
    ParsControl id;
    std::int32_t min, max;
    std::int32_t pageStep;  // track bars only
    std::int32_t tickEvery; // track bars only
};

// A sunken bevel frame drawn behind the controls; `topLineOnly` draws a
// single separating line.
struct BevelFrame {
    std::int32_t left, top, width, height;
    bool topLineOnly;
};

constexpr std::int32_t kParsClientWidth = 459;
constexpr std::int32_t kParsClientHeight = 360;
// The dialog's font: Tahoma, 11 pixels high (8 points at 96 dpi).
constexpr std::int32_t kParsFontPixels = 11;
// The bar shown on the colour buttons: eight 8-pixel full blocks.
constexpr std::int32_t kColorBarHeight = 8;

// The control's name in the form, e.g. "BitBtn2".
const char* ControlName(ParsControl id);

std::span<const ControlPlace> ParsControlPlaces();
std::span<const BevelFrame> ParsBevelFrames();
const ControlPlace& PlaceOf(ParsControl id);
const ControlRange& RangeOf(ParsControl id);

// The value a control with a range shows when it is given `value`.
std::int32_t ClampToRange(ParsControl id, std::int32_t value);

} // namespace veska
