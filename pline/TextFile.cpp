#include "pline/TextFile.h"

#include <charconv>
#include <cmath>
#include <string>

#include "pline/Streams.h"

namespace veska {
namespace {

constexpr int kCtrlZ = 26;
constexpr std::size_t kMaxToken = 64;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

int TTextFile::Peek() {
    if (ended_) return kEnd;
    if (pos_ == end_) {
        pos_ = 0;
        end_ = stream_.Read(buffer_.data(), static_cast<std::int32_t>(buffer_.size()));
        if (end_ <= 0) {
            end_ = 0;
            ended_ = true;
            return kEnd;
        }
    }
    const int c = buffer_[static_cast<std::size_t>(pos_)];
    if (c == kCtrlZ) {
        ended_ = true;
        return kEnd;
    }
    return c;
}

void TTextFile::Next() {
    if (Peek() != kEnd) ++pos_;
}

bool ParseNumberToken(std::string_view token, double& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    std::string intDigits, fracDigits, expDigits;
    bool point = false;
    bool expNegative = false;
    while (i < token.size() && IsDigit(token[i]))
        intDigits += token[i++];
    if (i < token.size() && token[i] == '.') {
        point = true;
        ++i;
        while (i < token.size() && IsDigit(token[i]))
            fracDigits += token[i++];
    }
    if (intDigits.empty() && !point) return false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            expNegative = token[i++] == '-';
        while (i < token.size() && IsDigit(token[i]))
            expDigits += token[i++];
        if (expDigits.empty()) return false;
    }
    if (i != token.size()) return false;

    // from_chars takes neither a leading "+" nor a bare point.
    std::string text =
        (intDigits.empty() ? "0" : intDigits) + "." + (fracDigits.empty() ? "0" : fracDigits);
    if (!expDigits.empty()) text += (expNegative ? "e-" : "e") + expDigits;
    double magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec == std::errc::result_out_of_range) {
        // The mantissa has at most 64 characters, so only an exponent can
        // carry the value out of range: up to infinity, or down to zero.
        magnitude = expNegative ? 0.0 : HUGE_VAL;
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

bool ReadDouble(TTextFile& file, double& value) {
    int c = file.Peek();
    while (c != TTextFile::kEnd && c <= 32) {
        file.Next();
        c = file.Peek();
    }
    if (c == TTextFile::kEnd) {
        value = 0;
        return true;
    }
    std::string token;
    while (c != TTextFile::kEnd && c > 32 && token.size() < kMaxToken) {
        token += static_cast<char>(c);
        file.Next();
        c = file.Peek();
    }
    return ParseNumberToken(token, value);
}

} // namespace veska
