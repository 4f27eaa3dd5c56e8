// The tooltip format language over any format, block and value: the expansion reads no byte but
// those of its value (and a character set's context bytes around them), every format character
// adds at most the widest code's text, no character changes the text the ones before it made, a
// tabulation adds one to four blanks, up to where another one adds four, and a line break
// starts the count of columns again.
//
// Input: flags (1 words, 2 low to high first, 4 an index at an end of the int range, 8 at its
// top, 16 the block at a 64-bit position, 32 a character set), the symbol for codes below 32,
// the address digit count (signed), the block's size, the index's byte, where to cut the
// format, with flag 16 the block's position (qword, up to the largest source's end), with flag
// 32 the set and the symbol it shows (bytes), the block's bytes, then the format.
#include "FuzzInput.h"

#include "core/CharSet.h"
#include "core/GridCodes.h"
#include "core/TooltipFormat.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <climits>

namespace {

// The widest text a code gives: four bytes in binary, 32 digits and 3 dashes.
constexpr std::size_t kWidestCode = 35;
// The most bytes a code reads.
constexpr long long kValueBytes = 4;

// A block on the heap, ending where its allocation ends, whose bytes are all poisoned but the
// ones of the value from nStart on and nContext bytes on each side of them, so that the
// sanitizer stops any other read. The first byte left readable sits on an 8-byte boundary:
// poisoning covers whole 8-byte granules up to there.
class CValueWindow {
public:
    CValueWindow(const std::string& strBytes, long long nStart, long long nContext)
    {
        const long long nCount = static_cast<long long>(strBytes.size());
        const bool bInside = nStart >= 0 && nStart < nCount;
        const long long nFirst = bInside ? std::max(nStart - nContext, 0LL) : 0;
        const long long nEnd = bInside ? std::min(nStart + kValueBytes + nContext, nCount) : 0;
        const std::size_t nPad = static_cast<std::size_t>((8 - nFirst % 8) % 8);
        m_nSize = nPad + strBytes.size();
        m_pAlloc = new std::uint8_t[m_nSize];
        m_pBlock = m_pAlloc + nPad;
        strBytes.copy(reinterpret_cast<char*>(m_pBlock), strBytes.size());
        ASAN_POISON_MEMORY_REGION(m_pAlloc, nPad + static_cast<std::size_t>(nFirst));
        ASAN_POISON_MEMORY_REGION(m_pBlock + nEnd, static_cast<std::size_t>(nCount - nEnd));
    }
    ~CValueWindow()
    {
        ASAN_UNPOISON_MEMORY_REGION(m_pAlloc, m_nSize);
        delete[] m_pAlloc;
    }
    CValueWindow(const CValueWindow&) = delete;
    CValueWindow& operator=(const CValueWindow&) = delete;

    const std::uint8_t* Block() const { return m_pBlock; }

private:
    std::size_t m_nSize;
    std::uint8_t* m_pAlloc;
    std::uint8_t* m_pBlock;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    const std::uint8_t nFlags = in.Byte();
    const char chSpecial = static_cast<char>(in.Byte());
    const int nAddressDigits = static_cast<std::int8_t>(in.Byte());
    const std::size_t nByteCount = in.Byte();
    const int nPick = in.Byte();
    const std::size_t nCutPick = in.Byte();
    const std::uint64_t nPositionPick = (nFlags & 16) ? in.Qword() : 0;
    const int nSetPick = (nFlags & 32) ? in.Byte() : -1;
    const char32_t chSymbol = (nFlags & 32) ? in.Byte() : 0;
    const std::string strBytes = in.Text(nByteCount);
    const std::string strFormat = in.Rest();

    const std::uint32_t dwStyle = QCS_DEFAULT_STYLE | ((nFlags & 1) ? QCS_WORD_DATA : 0) |
                                  ((nFlags & 2) ? QCS_LOW_TO_HIGH : 0);
    // Small indices reach a few values before and past the block; the flags reach the ends of
    // the int range, or put the block anywhere in a source, up to the largest one's end.
    const int nUnit = qcore::NaturalBytes(dwStyle);
    const auto nSpanBytes = static_cast<std::int64_t>(strBytes.size());
    const std::int64_t nBlockIndex = (nFlags & 16) ? std::min<std::int64_t>(nPositionPick & INT64_MAX, INT64_MAX - nSpanBytes) / nUnit : 0;
    const std::int64_t nIndex = (nFlags & 16) ? nBlockIndex + std::min<std::int64_t>(nPick - 4, (INT64_MAX - 1) / nUnit - nBlockIndex)
                                : !(nFlags & 4) ? nPick - 4
                                : (nFlags & 8)  ? INT_MAX - nPick
                                                : INT_MIN + nPick;
    const std::int64_t nSpanFirst = qcore::ValueStart(dwStyle, nBlockIndex);
    // A character set may read its context around the value, as the control hands it over.
    const qcore::CharSet set(nSetPick % QCCS_COUNT);
    const auto nContext = static_cast<long long>(nSetPick >= 0 ? set.ContextBytes() : 0);
    const CValueWindow window(strBytes, qcore::ValueStart(dwStyle, nIndex) - nSpanFirst, nContext);
    const qcore::TooltipSource source = { { window.Block(), nSpanFirst, nSpanBytes }, dwStyle, chSpecial, nAddressDigits,
                                          nSetPick >= 0 ? &set : nullptr, chSymbol };

    const auto expand = [&](const std::string& str) { return qcore::ExpandTooltip(str, nIndex, source); };
    const std::string strText = expand(strFormat);
    qfuzz::Require(strText.size() <= kWidestCode * strFormat.size(), "the text is longer than the format allows");
    if (strFormat.empty())
        return 0;
    // One character more of the format: the text grows at its end, by no more than a code's.
    const std::size_t nCut = nCutPick % strFormat.size();
    const std::string strBefore = expand(strFormat.substr(0, nCut));
    const std::string strAfter = expand(strFormat.substr(0, nCut + 1));
    qfuzz::Require(strAfter.compare(0, strBefore.size(), strBefore) == 0, "a format character changed the text before it");
    qfuzz::Require(strAfter.size() - strBefore.size() <= kWidestCode, "a format character added more than a code's text");
    qfuzz::Require(strText.compare(0, strAfter.size(), strAfter) == 0, "the rest of the format changed the text before it");

    // Inside a code a "%" is copied, outside it starts one: so a probe tells whether a format
    // ends inside a code.
    const auto endsInCode = [&](const std::string& str, const std::string& strExpanded) {
        return expand(str + "%").size() == strExpanded.size() + 1;
    };
    if (!endsInCode(strFormat, strText))
        qfuzz::Require(expand(strFormat + "%nx%t") == strText + "\r\nx   ", "a line break does not restart the columns");
    if (strFormat[nCut] == 't' && endsInCode(strFormat.substr(0, nCut), strBefore)) {
        const std::size_t nBlanks = strAfter.size() - strBefore.size();
        qfuzz::Require(nBlanks >= 1 && nBlanks <= 4 && strAfter.find_first_not_of(' ', strBefore.size()) == std::string::npos,
                       "a tabulation is not one to four blanks");
        qfuzz::Require(expand(strFormat.substr(0, nCut + 1) + "%t") == strAfter + "    ",
                       "a tabulation stops short of a multiple of four");
    }
    return 0;
}
