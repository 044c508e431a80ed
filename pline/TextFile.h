// Reading of the text vertex format: an 8-bit text whose data ends at the
// physical end or at the first character 26 (Ctrl-Z), and its numbers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace veska {

class TStream;

class TTextFile {
public:
    static constexpr int kEnd = -1;

    explicit TTextFile(TStream& stream) : stream_(stream), buffer_(4096) {}

    // The next character (0 to 255), or kEnd at the end of the data.
    int Peek();
    // Takes the character Peek shows (nothing at the end).
    void Next();

private:
    TStream& stream_;
    std::vector<unsigned char> buffer_;
    std::int32_t pos_ = 0;
    std::int32_t end_ = 0;
    bool ended_ = false;
};

// Whether the token is a number: an optional sign, digits, optionally a point
// and digits, optionally E or e with an optional sign and at least one digit;
// the point is always the decimal separator. The digits before and after the
// point may both be missing (the token then reads as 0), but something must
// stand between the sign and the exponent. The value is the nearest double.
bool ParseNumberToken(std::string_view token, double& value);

// Skips characters 0 to 32 (line ends included). At the end of the data the
// value is 0 and the result true. Otherwise takes up to 64 characters above
// 32 as a token; true with its value when it is a number, false (the token
// consumed all the same) when not.
bool ReadDouble(TTextFile& file, double& value);

} // namespace veska
