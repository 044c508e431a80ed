#include "settings/UiLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace veska {

std::string MessagesLocale(const EnvironmentLookup& env) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::optional<std::string> value = env(name);
        if (value && !value->empty()) return *value;
    }
    return {};
}

std::uint8_t FirstRunRussianUI(std::string_view language) {
    // The language is what comes before the territory, the code set or the
    // modifier: "ru" of "ru_RU.UTF-8@x", "uk" of "uk-UA".
    const std::size_t end = language.find_first_of("_-.@");
    std::string code(language.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 3> kRussianReaders{"ru", "uk", "be"};
    return std::find(kRussianReaders.begin(), kRussianReaders.end(), code) != kRussianReaders.end()
               ? 1
               : 0;
}

} // namespace veska
