#include "settings/dialog/CollectionGuard.h"

#include "base/CodePage.h"
#include "settings/dialog/ParsTexts.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace veska {

std::string FillText(std::string_view text, std::initializer_list<std::string_view> args) {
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

namespace {

// What the load lost although it read to the end, its parts joined by "; ".
std::string Losses(const CollectionLoad& load, const PoemList& poems, bool russian) {
    const auto& t = ParsTexts();
    std::string out;
    auto add = [&](const std::string& part) { out += (out.empty() ? "" : "; ") + part; };
    if (load.replacedChars > 0) {
        add(FillText(russian ? t.lossyCharsRussian : t.lossyCharsEnglish,
                     {std::to_string(load.replacedChars)}));
    }
    if (load.bytesAfterEnd > 0) {
        add(FillText(russian ? t.lossyEndRussian : t.lossyEndEnglish,
                     {std::to_string(load.bytesAfterEnd), std::to_string(load.endByteAt)}));
    }
    if (load.cut.lines > 0) {
        const std::size_t first = load.cut.poems.empty() ? 0 : load.cut.poems.front();
        const std::string title =
            first < poems.size() && !poems[first].empty() ? poems[first].front().substr(0, 40) : "";
        add(FillText(russian ? t.lossyCutRussian : t.lossyCutEnglish,
                     {std::to_string(load.cut.lines), std::to_string(kMostLineChars),
                      std::to_string(first + 1) + " \"" + title + "\""}));
    }
    return out;
}

} // namespace

std::string CollectionGuard::LossyNotice(const CollectionLoad& load, const PoemList& poems,
                                         std::string_view file, bool russian) {
    const std::string losses = Losses(load, poems, russian);
    if (losses.empty()) return {};
    const auto& t = ParsTexts();
    return FillText(russian ? t.lossyRussian : t.lossyEnglish, {file, losses});
}

void CollectionGuard::Loaded(const CollectionLoad& load, const PoemList& poems,
                             const std::filesystem::path& file, ParsView& view, bool russian) {
    exact_ = load.Exact();
    answered_ = false;
    replace_ = false;
    if (exact_) {
        loaded_.clear();
        return;
    }
    load_ = load;
    loaded_ = poems;
    const std::u8string name = file.filename().u8string();
    fileName_ =
        Utf8ToCp1251(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
    const auto& t = ParsTexts();
    if (load.whole)
        view.ShowMessage(LossyNotice(load, poems, fileName_, russian));
    else
        view.ShowMessage(FillText(russian ? t.cutShortRussian : t.cutShortEnglish, {fileName_}));
}

bool CollectionGuard::MayReplace(const PoemList& poems, ParsView& view, bool russian) {
    if (exact_) return true;
    if (answered_) return replace_;
    if (poems == loaded_) return false;
    const auto& t = ParsTexts();
    std::string question;
    if (load_.whole) {
        question = FillText(russian ? t.replaceLossyRussian : t.replaceLossyEnglish,
                            {fileName_, Losses(load_, loaded_, russian)});
    } else if (load_.poemsRead == 0) {
        question = FillText(russian ? t.replaceUnreadRussian : t.replaceUnreadEnglish, {fileName_});
    } else {
        const Poem& last = loaded_.at(load_.poemsRead - 1);
        const std::string count = std::to_string(load_.poemsRead);
        question = FillText(russian ? t.replaceCutShortRussian : t.replaceCutShortEnglish,
                            {fileName_, count, last.empty() ? std::string() : last.front()});
    }
    answered_ = true;
    replace_ = view.AskYesNoCancel(question, DialogAnswer::No) == DialogAnswer::Yes;
    return replace_;
}

} // namespace veska
