// Keeps the settings dialog from writing its list over a collection file that
// it could not read whole: such a file holds poems the list lacks. The user
// is told once when the dialog opens; the file is replaced only when the list
// was changed and the user, asked what would be lost, agrees.
#pragma once

#include "settings/PoemFile.h"
#include "settings/Poems.h"
#include "settings/dialog/ParsView.h"

#include <filesystem>
#include <string>

namespace veska {

class CollectionGuard {
public:
    // Remembers how the collection at `file` was loaded into `poems`, and
    // tells the user when it was not read whole.
    void Loaded(const CollectionLoad& load, const PoemList& poems,
                const std::filesystem::path& file, ParsView& view, bool russian);

    // Whether `poems` may replace the collection file now. An unchanged list
    // never replaces a file that was not read whole; a changed one does only
    // when the user says Yes, and the answer stands from then on.
    bool MayReplace(const PoemList& poems, ParsView& view, bool russian);

private:
    bool whole_ = true;
    bool answered_ = false;
    bool replace_ = false;
    std::size_t poemsRead_ = 0;
    PoemList loaded_;
    std::string fileName_; // Windows-1251, as the dialog's texts are
};

} // namespace veska
