// Keeps the settings dialog from writing its list over a collection file that
// the list does not hold exactly: a file it could not read whole holds poems
// the list lacks, and one read with losses (characters Windows-1251 lacks,
// text after a byte 26, lines cut to their longest) would lose them on
// writing. The user is told once when the dialog opens; the file is replaced
// only when the list was changed and the user, asked what would be lost,
// agrees.
#pragma once

#include "settings/PoemFile.h"
#include "settings/Poems.h"
#include "settings/dialog/ParsView.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace veska {

class CollectionGuard {
public:
    // Remembers how the collection at `file` was loaded into `poems`, and
    // tells the user when the list does not hold it exactly.
    void Loaded(const CollectionLoad& load, const PoemList& poems,
                const std::filesystem::path& file, ParsView& view, bool russian);

    // Whether `poems` may replace the collection file now. An unchanged list
    // never replaces a file it does not hold exactly; a changed one does only
    // when the user says Yes, and the answer stands from then on.
    bool MayReplace(const PoemList& poems, ParsView& view, bool russian);

    // The notice for a file read to its end with losses (`file` its name in
    // Windows-1251, `poems` the list the load filled); empty when it lost
    // nothing.
    static std::string LossyNotice(const CollectionLoad& load, const PoemList& poems,
                                   std::string_view file, bool russian);

private:
    bool exact_ = true;
    bool answered_ = false;
    bool replace_ = false;
    CollectionLoad load_;
    PoemList loaded_;
    std::string fileName_; // Windows-1251, as the dialog's texts are
};

// The text with each %1, %2, ... replaced by the argument of that number.
std::string FillText(std::string_view text, std::initializer_list<std::string_view> args);

} // namespace veska
