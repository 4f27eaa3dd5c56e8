/*
 * Converts between the bits of a 2-, 4- or 8-byte float and its text. FormatOf gives the field
 * widths from which both directions build their masks. Infinity and NaN are handled on the bits
 * themselves, so that a NaN's kind and payload survive; other values go through to_chars and
 * from_chars, two-byte ones by way of a double. ParseFloatText reads the sign first and adds the
 * magnitude's bits at the end.
 */
#include "FloatText.h"

#include "ParsedBytes.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace qcore {

namespace {

struct FloatFormat {
    int nFractionBits;
    int nExponentBits;
    const char* pszName;
    const char* pszRange;  // the smallest and largest magnitude but 0
};

// A size other than 2 or 4 is taken as Float64, so callers must pass 2, 4 or 8.
FloatFormat FormatOf(int nBytes)
{
    switch (nBytes) {
    case 2: return { 10, 5, "Float16", "6e-08 to 65504" };
    case 4: return { 23, 8, "Float32", "1e-45 to 3.4028235e+38" };
    default: return { 52, 11, "Float64", "5e-324 to 1.7976931348623157e+308" };
    }
}

// Exponent 31 gets no special treatment, so infinities and NaNs must be sorted out before, as
// FloatText does. A normal value is (1024 + fraction) * 2^(exponent - 25): 0x3C00 has exponent 15
// and fraction 0, which gives 1024 * 2^-10 = 1.
double HalfToDouble(std::uint16_t nHalf)
{
    const int nExponent = (nHalf >> 10) & 0x1F;
    const int nFraction = nHalf & 0x3FF;
    const double dMagnitude =
        nExponent == 0 ? std::ldexp(nFraction, -24) : std::ldexp(nFraction + 1024, nExponent - 25);
    return (nHalf & 0x8000) ? -dMagnitude : dMagnitude;
}

// The finite half nearest to the finite d, ties to even; false when d rounds past the largest.
bool DoubleToHalf(double d, std::uint16_t& nHalf)
{
    const std::uint16_t nSign = std::signbit(d) ? 0x8000 : 0;
    const double dMagnitude = std::fabs(d);
    if (dMagnitude < std::ldexp(1.0, -14)) {
        // Subnormal: a count of 2^-24, where 1024 of them make the smallest normal value.
        const double dCount = std::nearbyint(std::ldexp(dMagnitude, 24));
        // A count rounded up to 1024 needs no special case: it sets the lowest exponent bit and so
        // gives 0x0400, the smallest normal value.
        nHalf = static_cast<std::uint16_t>(nSign | static_cast<std::uint16_t>(dCount));
        return true;
    }
    int nExponent = 0;
    std::frexp(dMagnitude, &nExponent);
    --nExponent;  // dMagnitude is in [2^nExponent, 2^(nExponent+1))
    double dSignificand = std::nearbyint(std::ldexp(dMagnitude, 10 - nExponent));
    // Rounding can carry into the next power of two: 65520 scales to 2047.5, which becomes 2048
    // and then 1024 with exponent 16, past the limit. 65519 rounds to 2047 and gives 65504.
    if (dSignificand == 2048) {
        dSignificand = 1024;
        ++nExponent;
    }
    if (nExponent > 15)
        return false;
    nHalf = static_cast<std::uint16_t>(nSign | ((nExponent + 15) << 10) | (static_cast<int>(dSignificand) - 1024));
    return true;
}

template <class T>
std::string Shortest(T value)
{
    char sz[64];
    const auto result = std::to_chars(sz, sz + sizeof(sz), value);
    return std::string(sz, result.ptr);
}

// A number that is the whole text; ec says whether it was out of the type's range.
template <class T>
bool ParseWhole(const std::string& str, T& value, std::errc& ec)
{
    // A number out of range still moves ptr past its characters, so it counts as a number here
    // while value stays unchanged. The caller must look at ec before using value.
    const auto result = std::from_chars(str.data(), str.data() + str.size(), value);
    ec = result.ec;
    return result.ec != std::errc::invalid_argument && result.ptr == str.data() + str.size();
}

// A half's text: the fewest significant digits that read back to it, written as the
// shortest text of the double they make.
std::string HalfText(std::uint16_t nHalf)
{
    const double d = HalfToDouble(nHalf);
    // The loop ends because 17 significant digits restore d itself. Comparing bits also keeps -0
    // apart from 0. For 0x2E66, exactly 0.0999755859375, the first try 1e-01 already rounds back
    // to 0x2E66, so the text is 0.1.
    for (int nPrecision = 0;; ++nPrecision) {
        char sz[64];
        const auto result = std::to_chars(sz, sz + sizeof(sz), d, std::chars_format::scientific, nPrecision);
        double dBack = 0;
        std::errc ec{};
        std::uint16_t nBack = 0;
        if (ParseWhole(std::string(sz, result.ptr), dBack, ec) && DoubleToHalf(dBack, nBack) && nBack == nHalf)
            return Shortest(dBack);
    }
}

std::string UpperHex(std::uint64_t n)
{
    char sz[24];
    const auto result = std::to_chars(sz, sz + sizeof(sz), n, 16);
    std::string str(sz, result.ptr);
    for (char& ch : str)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return str;
}

std::string Lower(std::string str)
{
    for (char& ch : str)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return str;
}

// NaN's text after the sign: "nan" or "snan", then an optional hexadecimal payload.
bool ParseNaN(const std::string& strLower, const FloatFormat& fmt, std::uint64_t& nBits, std::string& strError)
{
    const bool bSignalling = strLower.compare(0, 4, "snan") == 0;
    std::string strPayload = TrimmedText(strLower.substr(bSignalling ? 4 : 3));
    // The quiet bit is the top fraction bit and the payload is what lies below it: 9 bits in
    // Float16, at most 0x1FF.
    const std::uint64_t nMostPayload = (std::uint64_t(1) << (fmt.nFractionBits - 1)) - 1;
    std::uint64_t nPayload = 0;
    if (!strPayload.empty()) {
        if (strPayload.compare(0, 2, "0x") != 0 || strPayload.size() == 2) {
            strError = "A NaN's payload is written in hexadecimal after it, such as NaN 0x1.";
            return false;
        }
        const auto result = std::from_chars(strPayload.data() + 2, strPayload.data() + strPayload.size(), nPayload, 16);
        if (result.ptr != strPayload.data() + strPayload.size() || result.ec != std::errc() ||
            nPayload > nMostPayload) {
            strError = std::string("A NaN's payload in ") + fmt.pszName + " is at most 0x" + UpperHex(nMostPayload) +
                       ".";
            return false;
        }
    }
    // With the quiet bit clear and no payload the fraction would be 0, and those bits mean
    // Infinity.
    if (bSignalling && nPayload == 0) {
        strError = "A signalling NaN needs a payload other than 0.";
        return false;
    }
    const std::uint64_t nQuiet = bSignalling ? 0 : std::uint64_t(1) << (fmt.nFractionBits - 1);
    // nBits already holds the sign, so the rest is ORed in. In Float16, nan gives 0x7E00, nan 0x1
    // gives 0x7E01 and snan 0x1 gives 0x7C01.
    nBits |= (((std::uint64_t(1) << fmt.nExponentBits) - 1) << fmt.nFractionBits) | nQuiet | nPayload;
    return true;
}

}  // namespace

std::string FloatText(std::uint64_t nBits, int nBytes)
{
    const FloatFormat fmt = FormatOf(nBytes);
    const bool bNegative = (nBits >> (fmt.nFractionBits + fmt.nExponentBits)) & 1;
    const std::uint64_t nExponentMask = (std::uint64_t(1) << fmt.nExponentBits) - 1;
    const std::uint64_t nFraction = nBits & ((std::uint64_t(1) << fmt.nFractionBits) - 1);
    if (((nBits >> fmt.nFractionBits) & nExponentMask) == nExponentMask) {
        if (nFraction == 0)
            return bNegative ? "-Infinity" : "Infinity";
        const std::uint64_t nQuietBit = std::uint64_t(1) << (fmt.nFractionBits - 1);
        std::string str = std::string(bNegative ? "-" : "") + ((nFraction & nQuietBit) ? "NaN" : "sNaN");
        if (const std::uint64_t nPayload = nFraction & (nQuietBit - 1))
            str += " 0x" + UpperHex(nPayload);
        return str;
    }
    if (nBytes == 2)
        return HalfText(static_cast<std::uint16_t>(nBits));
    if (nBytes == 4) {
        float f = 0;
        const std::uint32_t n32 = static_cast<std::uint32_t>(nBits);
        std::memcpy(&f, &n32, sizeof(f));
        return Shortest(f);
    }
    double d = 0;
    std::memcpy(&d, &nBits, sizeof(d));
    return Shortest(d);
}

bool ParseFloatText(const std::string& strText, int nBytes, std::uint64_t& nBits, std::string& strError)
{
    const FloatFormat fmt = FormatOf(nBytes);
    const std::string strTrimmed = TrimmedText(strText);
    if (strTrimmed.empty()) {
        strError = "Type a number.";
        return false;
    }
    std::string str = Lower(strTrimmed);
    const bool bNegative = !str.empty() && str[0] == '-';
    if (!str.empty() && (str[0] == '-' || str[0] == '+'))
        str.erase(0, 1);
    // The sign goes straight into nBits, so nBits can change even when the text is refused later.
    // This is also how -0 keeps its sign, as its magnitude adds no bits.
    nBits = bNegative ? std::uint64_t(1) << (fmt.nFractionBits + fmt.nExponentBits) : 0;

    if (str == "inf" || str == "infinity") {
        nBits |= ((std::uint64_t(1) << fmt.nExponentBits) - 1) << fmt.nFractionBits;
        return true;
    }
    if (str.compare(0, 3, "nan") == 0 || str.compare(0, 4, "snan") == 0)
        return ParseNaN(str, fmt, nBits, strError);

    // from_chars takes no sign of its own here: the one sign is already read.
    bool bNumber = !str.empty() && str[0] != '-' && str[0] != '+';
    std::errc ec{};
    std::uint64_t nValueBits = 0;
    if (bNumber && nBytes == 4) {
        float f = 0;
        // Reading straight into a float rounds once; going through a double could round twice.
        bNumber = ParseWhole(str, f, ec);
        std::uint32_t n32 = 0;
        std::memcpy(&n32, &f, sizeof(f));
        nValueBits = n32;
    } else if (bNumber) {
        double d = 0;
        bNumber = ParseWhole(str, d, ec);
        if (nBytes == 8) {
            std::memcpy(&nValueBits, &d, sizeof(d));
        } else {
            std::uint16_t nHalf = 0;
            // d has no sign here, so a half of 0 from a d other than 0 means the value vanished.
            // 1e-8 is about 0.17 of 2^-24 and is refused, while 3e-8 is about 0.503 of it and
            // becomes one count.
            if (bNumber && ec == std::errc() && (!DoubleToHalf(d, nHalf) || (nHalf == 0 && d != 0)))
                ec = std::errc::result_out_of_range;
            nValueBits = nHalf;
        }
    }
    // This comes before the range check because text such as 1e999x can leave ec at out of range
    // though it is no number.
    if (!bNumber) {
        strError = "'" + strTrimmed + "' is not a number.";
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        strError = strTrimmed + " is out of range for " + fmt.pszName + ": its magnitude must be 0 or from " +
                   fmt.pszRange + ".";
        return false;
    }
    nBits |= nValueBits;
    return true;
}

}  // namespace qcore
