// The wheel over any run of turns and any setting of the system's, and the rows they scroll
// over any number of rows: the turns one way scroll in sum what their sum would at once (what a
// turn leaves short of a row is carried, never lost or counted twice), a turn the other way
// drops what the other way left, a notch scrolls the rows the setting says (a page for the
// page setting); the scroll that follows goes that many rows up or down, stopping at the
// first and last rows, however far they are.
//
// Input: the last row the top can be on (qword), the rows a page (word), the top row (qword),
// then turns: the delta (dword) and the lines a notch (a byte: 0-3 that many, 4 a page, else a
// dword after it, any the system may hold).
#include "FuzzInput.h"

#include "core/InputCodes.h"
#include "core/Navigation.h"
#include "core/ScrollMap.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using Wide = __int128;

std::string Text(Wide n)
{
    return std::to_string(static_cast<long long>(n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    const qcore::ScrollMap map = qcore::MapScrollRows(static_cast<std::int64_t>(in.Qword() & INT64_MAX));
    const int nPageRows = in.Word();
    std::int64_t nRow = static_cast<std::int64_t>(in.Qword() % (static_cast<std::uint64_t>(map.nMaxRow) + 1));

    int nCarry = 0;
    Wide nTurned = 0;  // rows times a notch's delta, since the wheel last turned the other way
    Wide nScrolled = 0;  // rows scrolled since then, towards the end
    while (!in.AtEnd()) {
        const int nDelta = static_cast<int>(in.Dword());
        const std::uint8_t nPick = in.Byte();
        const unsigned nLines = nPick < 4 ? nPick : nPick == 4 ? qcore::kWheelPageScroll : in.Dword();
        const int nCarryBefore = nCarry;
        const std::int64_t nRows = qcore::WheelRows(nCarry, nDelta, nLines, nPageRows);
        const auto require = [&](bool bHeld, const char* pszProperty) {
            if (!bHeld)
                qfuzz::Fail(std::string(pszProperty) + "\n  delta " + std::to_string(nDelta) + ", lines " + std::to_string(nLines) +
                            ", page rows " + std::to_string(nPageRows) + ", carry " + std::to_string(nCarryBefore) + " -> " +
                            std::to_string(nCarry) + ", rows " + std::to_string(nRows) + ", row " + std::to_string(nRow) +
                            " of " + std::to_string(map.nMaxRow) + ", turned " + Text(nTurned) + ", scrolled " + Text(nScrolled));
        };

        if ((nTurned > 0 && nDelta < 0) || (nTurned < 0 && nDelta > 0)) {
            nTurned = 0;
            nScrolled = 0;
        }
        const Wide nPerNotch = nLines == qcore::kWheelPageScroll ? std::max(1, nPageRows) : static_cast<Wide>(nLines);
        nTurned += static_cast<Wide>(nDelta) * nPerNotch;
        nScrolled += nRows;
        // A forward turn (a positive delta) scrolls towards the start; division truncates, so
        // the rows are the whole rows of the sum and the carry what is left of it.
        require(nScrolled == -(nTurned / qcore::kWheelDelta), "the turns one way do not scroll the rows of their sum");
        require(nCarry == nTurned - nTurned / qcore::kWheelDelta * qcore::kWheelDelta, "the carry is not what the turns left");
        if (nCarryBefore == 0 && nDelta % qcore::kWheelDelta == 0)
            require(nRows == -(nDelta / qcore::kWheelDelta) * nPerNotch, "whole notches do not scroll their rows");

        if (nRows == 0)
            continue;
        const std::int64_t nLinesScrolled = nRows < 0 ? -nRows : nRows;
        const std::int64_t nNewRow =
            qcore::ScrollRow(nRows < 0 ? qcore::kSbLineUp : qcore::kSbLineDown, nRow, nPageRows, map, 0, nLinesScrolled);
        const Wide nWant = std::clamp<Wide>(static_cast<Wide>(nRow) + nRows, 0, map.nMaxRow);
        require(nNewRow == nWant, "the scroll does not go the rows turned, up to the first or last row");
        const int nPos = qcore::ScrollPositionOf(map, nNewRow);
        require(nPos >= 0 && nPos <= map.nMax, "the thumb leaves the scroll bar");
        nRow = nNewRow;
    }
    return 0;
}
