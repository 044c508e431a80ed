// Splitting the memo's text into poem lines, the way a list of strings takes
// a text: CR LF, a lone CR and a lone LF each end a line, and a text that ends
// with a line break has no empty line after it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veska {

std::vector<std::string> SplitMemoText(std::string_view text);

// The first line of the text; empty when the text is empty.
std::string FirstMemoLine(std::string_view text);

} // namespace veska
