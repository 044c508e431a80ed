#include "tools/render-page/PageRequest.h"

#include "base/Errors.h"

#include <charconv>
#include <string_view>

namespace veska {

namespace {

template <typename Int> Int ParseWhole(std::string_view text, std::string_view what) {
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw EConvertError("'" + std::string(text) + "' is not a valid " + std::string(what));
    }
    return value;
}

std::int32_t ParseSide(std::string_view text) {
    const auto side = ParseWhole<std::int32_t>(text, "page size");
    if (side < 1 || side > kMaxPageSide) {
        throw EConvertError("page sides must lie between 1 and " + std::to_string(kMaxPageSide));
    }
    return side;
}

} // namespace

PageRequest ParsePageRequest(const std::vector<std::string>& args) {
    PageRequest request;
    std::vector<std::string> files;
    bool haveSize = false;
    bool haveSeed = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            files.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) throw EConvertError(arg + " needs a value");
        const std::string_view value = args[++i];
        if (arg == "--size") {
            const std::size_t x = value.find('x');
            if (x == std::string_view::npos) throw EConvertError("--size takes WxH");
            request.Width = ParseSide(value.substr(0, x));
            request.Height = ParseSide(value.substr(x + 1));
            haveSize = true;
        } else if (arg == "--seed") {
            request.Seed = ParseWhole<std::uint64_t>(value, "seed");
            haveSeed = true;
        } else if (arg == "--poem") {
            request.Poem = ParseWhole<std::int32_t>(value, "poem index");
            if (*request.Poem < 0) throw EConvertError("--poem takes an index from 0");
        } else if (arg == "--picture") {
            request.Picture = ParseWhole<std::int32_t>(value, "picture number");
            if (*request.Picture < 0) throw EConvertError("--picture takes 0 or a number from 1");
        } else {
            throw EConvertError("unknown option " + arg);
        }
    }
    if (files.size() != 3) throw EConvertError("expected FONT.fon POEMS.pms OUT.png");
    if (!haveSize) throw EConvertError("--size WxH is required");
    if (!haveSeed) throw EConvertError("--seed N is required");
    request.FontFile = files[0];
    request.PoemFile = files[1];
    request.OutFile = files[2];
    return request;
}

} // namespace veska
