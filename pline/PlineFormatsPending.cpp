#include "base/Errors.h"
#include "pline/Plines.h"

namespace veska {
namespace {
[[noreturn]] void NotYet(const char* what) {
    throw Exception(std::string("TPline.") + what + ": not yet available");
}
} // namespace

void TPline::LoadFromStream(TStream&) {
    NotYet("LoadFromStream");
}
void TPline::SaveToStream(TStream&) {
    NotYet("SaveToStream");
}
void TPline::PutToWriter(TWriter&) {
    NotYet("PutToWriter");
}
void TPline::GetFromReader(TReader&) {
    NotYet("GetFromReader");
}
void TPline::ReadObsoletePline(TObsoleteFile&) {
    NotYet("ReadObsoletePline");
}
void TPline::LoadFromObsoleteFile(const std::string&) {
    NotYet("LoadFromObsoleteFile");
}
void TPline::LoadFromTextFile(const std::string&) {
    NotYet("LoadFromTextFile");
}
void TPline::ReadTextVertices(TTextFile&) {
    NotYet("ReadTextVertices");
}
void TPline::LoadFromFile(const std::string&) {
    NotYet("LoadFromFile");
}

} // namespace veska
