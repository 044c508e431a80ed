#include "platform/qt/dialog/Text1251.h"

#include "base/CodePage.h"

#include <QList>

namespace veska {
namespace {

// 1251 leaves byte 0x98 unassigned; it travels as the control character
// U+0098 so that a poem holding it survives a trip through the editor.
constexpr unsigned char kUnassigned = 0x98;

} // namespace

QString FromCp1251(const std::string& bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        char32_t code = b == kUnassigned ? char32_t{kUnassigned} : Cp1251ToUnicode(b);
        out += QChar(static_cast<char16_t>(code));
    }
    return out;
}

std::string ToCp1251(const QString& text, bool* lost) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    bool anyLost = false;
    for (char32_t code : text.toUcs4()) {
        unsigned char b = 0;
        if (code == kUnassigned) {
            b = kUnassigned;
        } else if (!UnicodeToCp1251(code, b)) {
            b = '?';
            anyLost = true;
        }
        out += static_cast<char>(b);
    }
    if (lost) *lost = anyLost;
    return out;
}

} // namespace veska
