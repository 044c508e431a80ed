#include "host/about/AboutLayout.h"

namespace veska {
namespace {

// The names on the right, one above the other; the links along the bottom
// beside the button.
constexpr AboutLabelPlace kLabels[] = {
    {AboutLabel::Label1, "Label1", {184, 14, 196, 14}, 11, false, true},
    {AboutLabel::Label2, "Label2", {184, 28, 196, 42}, 35, true, false},
    {AboutLabel::Label3, "Label3", {186, 70, 196, 14}, 11, true, false},
    {AboutLabel::Label4, "Label4", {184, 96, 196, 14}, 11, false, true},
    {AboutLabel::Label6, "Label6", {184, 112, 196, 14}, 11, false, true},
    {AboutLabel::Label5, "Label5", {184, 136, 196, 14}, 11, false, false},
    {AboutLabel::Label8, "Label8", {184, 152, 196, 14}, 11, false, false},
    {AboutLabel::Credits, "Credits", {184, 170, 200, 22}, 9, false, false},
    {AboutLabel::LMail, "LMail", {12, 196, 280, 17}, 13, false, false},
    {AboutLabel::LWWW, "LWWW", {12, 216, 280, 17}, 13, false, false},
};

} // namespace

std::span<const AboutLabelPlace> AboutLabelPlaces() {
    return kLabels;
}

} // namespace veska
