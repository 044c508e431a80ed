// Where everything sits in the About box, in pixels at 96 dpi. Both front
// ends place their native controls from this one table and scale it by
// their own DPI, so the two boxes cannot drift apart.
#pragma once

#include "host/about/AboutView.h"
#include "ports/Canvas.h"

#include <span>

namespace veska {

struct AboutRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct AboutLabelPlace {
    AboutLabel Id;
    const char* Name; // the control's name, for tests and accessibility
    AboutRect Place;  // on the panel
    int Pixels;       // text height
    bool Bold;
    bool Navy;
};

// The borderless black box and the panel inset in it, which leaves a black
// frame showing around the panel.
inline constexpr int kAboutWidth = 396;
inline constexpr int kAboutHeight = 257;
inline constexpr int kAboutInset = 5;
inline constexpr int kAboutPanelWidth = kAboutWidth - 2 * kAboutInset;
inline constexpr int kAboutPanelHeight = kAboutHeight - 2 * kAboutInset;

// On the panel: the artwork on the left, the button at the bottom right.
inline constexpr AboutRect kAboutArt{6, 6, 170, 184};
inline constexpr AboutRect kAboutButton{298, 212, 75, 23};
inline constexpr int kAboutTextPixels = 11;

inline constexpr TColor kAboutNavy = 0x800000;
inline constexpr TColor kAboutHotLink = 0x0000FF;
inline constexpr TColor kAboutColdLink = 0x000000;

// Every label of the box (all but the button), in the order they are made.
std::span<const AboutLabelPlace> AboutLabelPlaces();

} // namespace veska
