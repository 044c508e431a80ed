#include "render/FormChoice.h"

#include <algorithm>
#include <vector>

namespace veska {

namespace {

bool Has(std::span<const GlyphForm> all, FormPlace place) {
    for (const GlyphForm& f : all)
        if (f.Place == place) return true;
    return false;
}

} // namespace

const GlyphForm* FormChooser::Choose(const FontForms& forms, std::int32_t code, WordPlace place,
                                     RandomSource& random) {
    const std::span<const GlyphForm> all = forms.Of(code);
    if (all.empty()) return nullptr;
    // A word of one letter both begins and ends; its end shows more (a
    // tail left on it reads as a comma), so a final form goes first.
    FormPlace own = FormPlace::Main;
    if (place == WordPlace::Initial) own = FormPlace::Initial;
    if (place == WordPlace::Final) own = FormPlace::Final;
    if (place == WordPlace::Alone)
        own = Has(all, FormPlace::Final) ? FormPlace::Final : FormPlace::Initial;
    const bool ownForms = own != FormPlace::Main && Has(all, own);
    std::vector<const GlyphForm*> candidates;
    for (const GlyphForm& f : all) {
        const bool general = f.Place == FormPlace::Main || f.Place == FormPlace::Alternate;
        if (ownForms ? f.Place == own : general) candidates.push_back(&f);
    }
    std::int32_t& last = last_[static_cast<std::size_t>(code)][static_cast<std::size_t>(place)];
    const GlyphForm* chosen = candidates.front();
    if (candidates.size() > 1) {
        // Every form but the last one written here is equally likely.
        std::vector<const GlyphForm*> others;
        for (const GlyphForm* f : candidates)
            if (f->First != last) others.push_back(f);
        if (others.empty()) others = candidates;
        const auto n = static_cast<std::int32_t>(others.size());
        // A source that strays out of range still picks one of them.
        const std::int32_t k = std::clamp(random.Random(n), 0, n - 1);
        chosen = others[static_cast<std::size_t>(k)];
    }
    last = chosen->First;
    return chosen;
}

} // namespace veska
