// The settings dialog's texts. Every text is Windows-1251 bytes, as the
// dialog shows and stores them; front ends decode them for display.
#pragma once

#include "settings/dialog/ParsControls.h"

#include <span>
#include <string>

namespace veska {

enum class TextProperty { Caption, Hint };

struct CaptionRow {
    ParsControl control;
    TextProperty property;
    std::string russian;
    std::string english;
};

// The rows SetLanguage applies, in the order it applies them.
std::span<const CaptionRow> ParsCaptionTable();

// Texts that do not change with the language.
struct ParsFixedTexts {
    std::string okCaption;            // BitBtn2
    std::string aboutCaption;         // SpeedButton1
    std::string designCaption;        // the form's caption before SetLanguage runs
    std::string writeFileError;       // English whatever the language
    std::string settingsErrorRussian; // OK: the settings file cannot be written
    std::string settingsErrorEnglish;
    std::string openErrorRussian; // install: the file cannot be opened
    std::string openErrorEnglish;
    std::string clearListRussian; // install: Yes / No / Cancel question
    std::string clearListEnglish;
    std::string lostCharsRussian; // typed characters 1251 lacks were replaced
    std::string lostCharsEnglish;
    // The collection was not read whole when the dialog opened; %1 is its
    // file name.
    std::string cutShortRussian;
    std::string cutShortEnglish;
    // Yes / No / Cancel before such a collection is replaced: %1 the file
    // name, %2 the number of poems read and %3 the title of the last of them.
    std::string replaceCutShortRussian;
    std::string replaceCutShortEnglish;
    std::string replaceUnreadRussian; // the same when not one poem was read
    std::string replaceUnreadEnglish;
    // Typed lines the collection file could not give back were changed.
    std::string unstorableRussian;
    std::string unstorableEnglish;
    // A collection read to its end but not exactly as it is stored: %1 is its
    // file name, %2 what was lost, made of the parts below joined by "; ".
    std::string lossyRussian;
    std::string lossyEnglish;
    // Yes / No / Cancel before such a collection is replaced: %1, %2 as above.
    std::string replaceLossyRussian;
    std::string replaceLossyEnglish;
    // The parts: %1 how many characters 1251 lacks, read as "?";
    std::string lossyCharsRussian;
    std::string lossyCharsEnglish;
    // %1 the bytes after the byte 26 at offset %2, never read;
    std::string lossyEndRussian;
    std::string lossyEndEnglish;
    // %1 lines cut to %2 characters, the first in poem %3.
    std::string lossyCutRussian;
    std::string lossyCutEnglish;
};
const ParsFixedTexts& ParsTexts();

} // namespace veska
