#include "host/cli/ConsoleSystem.h"

#include <iostream>

namespace veska {

void ConsoleSystem::ShowMessage(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Line breaks in a box's text become one space.
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            line += ' ';
        } else {
            line += text[i];
        }
    }
    std::cerr << "veska: " << line << std::endl;
    told_ = true;
}

} // namespace veska
