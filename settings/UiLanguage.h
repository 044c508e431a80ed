// The language a first run speaks: with no settings file yet, the settings
// dialog (and the record the saver's first run writes) takes the user's
// language as the system names it. Russian for Russian, Ukrainian and
// Belarusian, whose users read Russian more readily than English; English
// for everything else. A settings file's own value always wins over this.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/FileLocations.h"

namespace veska {

// The locale that names the language of messages, as POSIX looks it up:
// LC_ALL, else LC_MESSAGES, else LANG, the first one set and not empty;
// empty when none is. Read from the environment alone, so it needs no
// installed locale.
std::string MessagesLocale(const EnvironmentLookup& env);

// RussianUI for a first run in `language`: a locale name ("ru_RU.UTF-8",
// "be_BY@latin") or a language tag ("uk-UA", "ru"), any case. 1 for ru, uk
// and be, 0 for any other language, "C", "POSIX" and an empty name.
std::uint8_t FirstRunRussianUI(std::string_view language);

} // namespace veska
