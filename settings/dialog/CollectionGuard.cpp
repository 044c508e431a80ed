#include "settings/dialog/CollectionGuard.h"

#include "base/CodePage.h"
#include "settings/dialog/ParsTexts.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace veska {
namespace {

// The text with each %1, %2, ... replaced by the argument of that number.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const bool numbered = next >= '1' && static_cast<std::size_t>(next - '1') < args.size();
        if (text[i] == '%' && numbered) {
            out += args.begin()[next - '1'];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

void CollectionGuard::Loaded(const CollectionLoad& load, const PoemList& poems,
                             const std::filesystem::path& file, ParsView& view, bool russian) {
    whole_ = load.whole;
    answered_ = false;
    replace_ = false;
    if (whole_) {
        loaded_.clear();
        return;
    }
    poemsRead_ = load.poemsRead;
    loaded_ = poems;
    const std::u8string name = file.filename().u8string();
    fileName_ =
        Utf8ToCp1251(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
    const auto& t = ParsTexts();
    view.ShowMessage(Fill(russian ? t.cutShortRussian : t.cutShortEnglish, {fileName_}));
}

bool CollectionGuard::MayReplace(const PoemList& poems, ParsView& view, bool russian) {
    if (whole_) return true;
    if (answered_) return replace_;
    if (poems == loaded_) return false;
    const auto& t = ParsTexts();
    std::string question;
    if (poemsRead_ == 0) {
        question = Fill(russian ? t.replaceUnreadRussian : t.replaceUnreadEnglish, {fileName_});
    } else {
        const Poem& last = loaded_.at(poemsRead_ - 1);
        const std::string count = std::to_string(poemsRead_);
        question = Fill(russian ? t.replaceCutShortRussian : t.replaceCutShortEnglish,
                        {fileName_, count, last.empty() ? std::string() : last.front()});
    }
    answered_ = true;
    replace_ = view.AskYesNoCancel(question, DialogAnswer::No) == DialogAnswer::Yes;
    return replace_;
}

} // namespace veska
