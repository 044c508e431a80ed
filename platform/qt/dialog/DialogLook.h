// The look shared by the settings dialog and the About box: the font, the
// button pictures and the colour conversion.
#pragma once

#include "ports/Canvas.h"
#include "settings/dialog/ParsControls.h"

#include <QColor>
#include <QFont>
#include <QIcon>

namespace veska {

// Tahoma at the given pixel height where it is installed, else the closest
// sans-serif face the system has.
QFont DialogFont(int pixelHeight);

// A small picture drawn for the button; null for ButtonPicture::None.
QIcon ButtonIcon(ButtonPicture picture);

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

} // namespace veska
