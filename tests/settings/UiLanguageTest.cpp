#include "settings/UiLanguage.h"

#include <gtest/gtest.h>
#include <map>

namespace veska {
namespace {

TEST(UiLanguageTest, TheMessagesLocaleIsLcAllElseLcMessagesElseLang) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* expected;
    };
    const Case cases[] = {
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_GB"}, {"LANG", "de_DE"}}, "ru_RU.UTF-8"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "uk_UA"}, {"LANG", "en_US"}}, "uk_UA"},
        {{{"LC_MESSAGES", ""}, {"LANG", "be_BY.UTF-8"}}, "be_BY.UTF-8"},
        // The other categories name no language of messages.
        {{{"LC_CTYPE", "ru_RU.UTF-8"}, {"LC_TIME", "ru_RU"}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        const EnvironmentLookup env = [&](const std::string& name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(MessagesLocale(env), c.expected);
    }
}

TEST(UiLanguageTest, RussianUkrainianAndBelarusianReadersGetRussianEveryoneElseEnglish) {
    struct Case {
        const char* language;
        int russian;
    };
    const Case cases[] = {
        {"ru_RU.UTF-8", 1},
        {"ru", 1},
        {"RU_ru", 1},
        {"uk_UA.KOI8-U", 1},
        {"be_BY@latin", 1},
        {"uk-UA", 1},
        {"ru-RU", 1},
        {"en_US.UTF-8", 0},
        {"de_DE", 0},
        {"C", 0},
        {"POSIX", 0},
        {"C.UTF-8", 0},
        {"", 0},
        {"rus", 0},
        {"bel_BY", 0},
        {"kk_KZ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstRunRussianUI(c.language), c.russian) << c.language;
}

} // namespace
} // namespace veska
