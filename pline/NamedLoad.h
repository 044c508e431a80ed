// Loading a polyline file so that what goes wrong names the file. The
// library's own messages are fixed texts ("Stream read error", "Invalid
// property value") that say nothing of which file broke; a user with a font
// in several places needs to know.
#pragma once

#include <string>

namespace veska {

class TPline;

// LoadFromFile, with every error that does not name the file already raised
// again as the same class with "FILE: " before its message ("veska.fon:
// Stream read error"). The polyline is left as LoadFromFile leaves it.
void LoadNamedFile(TPline& pline, const std::string& fileName);

} // namespace veska
