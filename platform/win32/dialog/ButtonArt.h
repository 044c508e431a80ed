// The pictures of the settings dialog's buttons and the owner-drawn buttons
// themselves (arrow buttons, colour buttons), drawn with GDI.
#pragma once

#include "platform/win32/Win32.h"
#include "ports/Canvas.h"
#include "settings/dialog/ParsControls.h"

namespace veska::win32 {

// A 16 x 16 icon for a push button, or null for ButtonPicture::None. The
// caller destroys it (DestroyIcon).
HICON MakeButtonIcon(ButtonPicture picture, int size);

// A flat arrow button: the face, sunken while pressed, and its triangle.
void DrawArrowButton(const DRAWITEMSTRUCT& item, ButtonPicture picture);

// A push button showing a solid bar of `color` across its face.
void DrawColorButton(const DRAWITEMSTRUCT& item, TColor color, int barHeight);

} // namespace veska::win32
