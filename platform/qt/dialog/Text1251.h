// Windows-1251 bytes to Qt strings and back, for the dialog's texts.
#pragma once

#include <QString>

#include <string>

namespace veska {

// Every byte decodes to a distinct character, so a text comes back unchanged.
QString FromCp1251(const std::string& bytes);

// Characters 1251 lacks become "?"; `lost` (when given) is set if any did.
std::string ToCp1251(const QString& text, bool* lost = nullptr);

} // namespace veska
