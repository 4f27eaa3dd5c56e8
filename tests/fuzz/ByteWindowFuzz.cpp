// The bytes of a paint against a plain model, anywhere in 64-bit positions: every byte read is
// the source's and every other one is reported unreadable and reads as 0; a short read costs
// only the rest of the row it stops in (a byte is lost when the source fails at it or before it
// in its row, or ends before it); a value is changed where the reference differs or has no
// byte; values read from the window are made of the source's bytes in either order.
//
// Input: flags (1 a reference, 2 byte values low to high first), the window's first byte
// (qword, within 63 bits) and its byte count (word), the bytes a row (qword, any sign), the
// source's end and the reference's end from the window's start (words; an end that is all
// ones is the largest size), bytes where the source fails, where the reference fails and where
// it differs (a byte's count, then a word each, from the window's start), then probes: a
// position from the window's start (word, a few before it too) and a byte count (byte).
#include "FuzzInput.h"

#include "core/ByteWindow.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

namespace {

// A source's byte at any position.
std::uint8_t ByteAt(std::uint64_t n)
{
    return static_cast<std::uint8_t>((n * 0x9E3779B97F4A7C15u) >> 56);
}

// The source and its reference: bytes of their position up to their ends, reads that stop
// short at failed bytes, a reference that differs at some.
class CModelSource : public IQuadrilleSource {
public:
    std::uint64_t m_nSize = 0, m_nReferenceSize = 0;
    bool m_bReference = false;
    std::set<std::uint64_t> m_failed, m_referenceFailed, m_differs;

    std::uint64_t GetSize() const override { return m_nSize; }
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        return Copy(nPosition, pBuffer, nCount, m_nSize, m_failed, false);
    }
    bool HasReference() const override { return m_bReference; }
    std::size_t ReadReference(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        return Copy(nPosition, pBuffer, nCount, m_nReferenceSize, m_referenceFailed, true);
    }

    std::uint8_t ReferenceAt(std::uint64_t n) const { return static_cast<std::uint8_t>(ByteAt(n) ^ m_differs.count(n)); }

private:
    std::size_t Copy(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount, std::uint64_t nSize,
                     const std::set<std::uint64_t>& failed, bool bReference) const
    {
        std::size_t n = 0;
        for (; n < nCount && nPosition + n < nSize && !failed.count(nPosition + n); ++n)
            pBuffer[n] = bReference ? ReferenceAt(nPosition + n) : ByteAt(nPosition + n);
        return n;
    }
};

// Whether the window must have read byte n: the source has it, and no failed byte lies at or
// before it in its row (rows of nRowBytes from position 0; with no rows, from the first byte).
bool Readable(std::uint64_t n, std::uint64_t nFirst, std::int64_t nRowBytes, std::uint64_t nSize,
              const std::set<std::uint64_t>& failed)
{
    if (n >= nSize)
        return false;
    const std::uint64_t nRowStart = nRowBytes > 0 ? n - n % static_cast<std::uint64_t>(nRowBytes) : 0;
    const auto it = failed.lower_bound(std::max(nRowStart, nFirst));
    return it == failed.end() || *it > n;
}

std::set<std::uint64_t> Positions(qfuzz::CFuzzInput& in, std::uint64_t nFirst)
{
    std::set<std::uint64_t> positions;
    for (int n = in.Byte() % 8; n > 0; --n)
        positions.insert(nFirst + in.Word());
    return positions;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    const std::uint8_t nFlags = in.Byte();
    const std::uint64_t nFirstPick = in.Qword() & INT64_MAX;
    const std::int64_t nCount = in.Word() % 2048;
    const auto nFirst = static_cast<std::int64_t>(std::min<std::uint64_t>(nFirstPick, INT64_MAX - nCount));
    const auto nRowBytes = static_cast<std::int64_t>(in.Qword());
    const auto first = static_cast<std::uint64_t>(nFirst);
    CModelSource source;
    const std::uint16_t nEnd = in.Word(), nReferenceEnd = in.Word();
    source.m_nSize = nEnd == 0xFFFF ? INT64_MAX : first + nEnd;
    source.m_nReferenceSize = nReferenceEnd == 0xFFFF ? INT64_MAX : first + nReferenceEnd;
    source.m_bReference = nFlags & 1;
    source.m_failed = Positions(in, first);
    source.m_referenceFailed = Positions(in, first);
    source.m_differs = Positions(in, first);

    qcore::ByteWindow window;
    window.Load(source, nFirst, nCount, nRowBytes);
    const qcore::ByteSpan span = window.Data();
    const auto fail = [&](const char* pszProperty, std::int64_t nAt) {
        qfuzz::Fail(std::string(pszProperty) + "\n  window " + std::to_string(nFirst) + " + " + std::to_string(nCount) +
                    ", rows of " + std::to_string(nRowBytes) + ", source to " + std::to_string(source.m_nSize) + ", at " +
                    std::to_string(nAt));
    };
    if (span.nFirst != nFirst || span.nCount != nCount)
        fail("the window holds other bytes than asked", nFirst);

    // Byte by byte.
    for (std::int64_t i = 0; i < nCount; ++i) {
        const std::uint64_t n = first + static_cast<std::uint64_t>(i);
        const bool bReadable = Readable(n, first, nRowBytes, source.m_nSize, source.m_failed);
        if (window.IsReadable(nFirst + i, 1) != bReadable)
            fail(bReadable ? "a byte the source has is unreadable" : "a byte the source does not have is readable", nFirst + i);
        if (span.pBytes[i] != (bReadable ? ByteAt(n) : 0))
            fail(bReadable ? "a byte read is not the source's" : "an unreadable byte does not read as 0", nFirst + i);
        const bool bReferenceHas = Readable(n, first, nRowBytes, source.m_nReferenceSize, source.m_referenceFailed);
        const bool bChanged = source.m_bReference && (!bReferenceHas || source.ReferenceAt(n) != ByteAt(n));
        if (bReadable && window.IsChanged(nFirst + i, 1) != bChanged)
            fail(bChanged ? "a changed byte is not changed" : "a byte like its reference is changed", nFirst + i);
    }

    // Runs of bytes and values, a few before the window and past it too.
    while (!in.AtEnd()) {
        // Positions from the window's start: a value's bytes may lie past the largest position.
        // Values start below INT64_MAX, the largest size.
        const std::int64_t nRel = std::min(in.Word() % (nCount + 9) - std::min<std::int64_t>(nFirst, 4), INT64_MAX - 1 - nFirst);
        const std::int64_t nAt = nFirst + nRel;
        const int nBytes = 1 + in.Byte() % 4;
        bool bReadable = nRel >= 0 && nRel <= nCount - nBytes, bChanged = !bReadable;
        for (int k = 0; k < nBytes && bReadable; ++k) {
            bReadable = window.IsReadable(nAt + k, 1);
            bChanged = bChanged || window.IsChanged(nAt + k, 1);
        }
        if (window.IsReadable(nAt, nBytes) != bReadable)
            fail("a run of bytes is readable other than its bytes are", nAt);
        if (bReadable && window.IsChanged(nAt, nBytes) != (source.m_bReference && bChanged))
            fail("a run of bytes is changed other than its bytes are", nAt);
        // The value of the bytes from nAt that the window has, in the order asked for.
        const bool bLowToHigh = nFlags & 2;
        std::uint32_t nWant = 0;
        for (int k = 0; k < nBytes; ++k) {
            const std::int64_t nByte = bLowToHigh ? nRel + (nBytes - 1 - k) : nRel + k;
            if (nByte >= 0 && nByte < nCount)
                nWant = nWant << 8 | span.pBytes[nByte];
        }
        const bool bStartsInside = nRel >= 0 && nRel < nCount;
        const std::uint32_t dwStyle = bLowToHigh ? QCS_LOW_TO_HIGH : 0;
        if (qcore::GetValue(span, dwStyle, nAt, QCO_BY_STYLE, nBytes) != static_cast<int>(bStartsInside ? nWant : 0))
            fail("a value is not made of the window's bytes", nAt);
    }
    return 0;
}
