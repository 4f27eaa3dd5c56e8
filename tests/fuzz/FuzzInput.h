#pragma once
// What the fuzz targets share: reading an input's bytes as the values a target needs, and
// stopping the run when a property fails, so that libFuzzer keeps the input and reports it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qfuzz {

// Reads from the front of the input. Past its end every number reads as 0 and every text as
// empty, so that any input, however short, is a case.
class CFuzzInput {
public:
    CFuzzInput(const std::uint8_t* pData, std::size_t nSize) : m_pData(pData), m_nSize(nSize) {}

    bool AtEnd() const { return m_nAt >= m_nSize; }
    std::uint8_t Byte() { return AtEnd() ? 0 : m_pData[m_nAt++]; }
    // Little-endian, as the seed files are written. The low part is read in a statement of its
    // own: the operands of "|" may be evaluated in either order.
    std::uint16_t Word()
    {
        const unsigned nLow = Byte();
        return static_cast<std::uint16_t>(nLow | Byte() << 8);
    }
    std::uint32_t Dword()
    {
        const std::uint32_t nLow = Word();
        return nLow | static_cast<std::uint32_t>(Word()) << 16;
    }
    std::uint64_t Qword()
    {
        const std::uint64_t nLow = Dword();
        return nLow | static_cast<std::uint64_t>(Dword()) << 32;
    }
    // Up to nCount bytes, fewer where the input ends.
    std::string Text(std::size_t nCount)
    {
        const std::size_t nTake = nCount < m_nSize - m_nAt ? nCount : m_nSize - m_nAt;
        const std::string str(reinterpret_cast<const char*>(m_pData) + m_nAt, nTake);
        m_nAt += nTake;
        return str;
    }
    std::string Rest() { return Text(m_nSize); }

private:
    const std::uint8_t* m_pData;
    std::size_t m_nSize;
    std::size_t m_nAt = 0;
};

// Stops the run on an input that breaks a property: libFuzzer takes the abort for a crash,
// writes the input to a file and prints it.
[[noreturn]] inline void Fail(const std::string& strProperty)
{
    std::fprintf(stderr, "property broken: %s\n", strProperty.c_str());
    std::abort();
}

inline void Require(bool bHeld, const char* pszProperty)
{
    if (!bHeld)
        Fail(pszProperty);
}

}  // namespace qfuzz

// Require with the condition's own text and place as the property's name.
#define FUZZ_CHECK_TEXT(x) #x
#define FUZZ_CHECK_LINE(line) FUZZ_CHECK_TEXT(line)
#define FUZZ_CHECK(condition) qfuzz::Require((condition), __FILE__ ":" FUZZ_CHECK_LINE(__LINE__) ": " #condition)
