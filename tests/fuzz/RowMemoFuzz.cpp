// The memo of the rows a kept picture was drawn from, against a plain map of row to digest, over
// any sequence of rows kept, forgotten and moved by any distance either way: a row holds the
// digest it was last kept with, a move takes each row's digest with it and leaves the rows that
// came in unknown and the rows past the moved ones as they were, and nothing else is held.
//
// Input: steps of a byte (modulo 4): 0 keep a row (byte, a few below 0 too) with a digest
// (byte), 1 move the rows (a byte: how many, a few below 0 too) by any distance (dword), 2 forget
// every row, 3 probe a row (byte) against every digest it could hold.
#include "FuzzInput.h"

#include "core/RowMemo.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace {

// Rows a picture may have, a few more than the memo is told of: room for every case of a move
// without a memo as large as the int range.
constexpr int kRows = 260;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    qfuzz::CFuzzInput in(pData, nSize);
    qcore::RowMemo memo;
    std::map<int, std::uint64_t> model;
    // The digests the memo was given, and one it never was: a row can hold no other, so probing
    // these shows a row holds its own digest alone, or none.
    std::set<std::uint64_t> digests = { 256 };
    std::string strSteps;  // what was done, for the report
    const auto check = [&](int nRow) {
        const auto it = model.find(nRow);
        for (const std::uint64_t nDigest : digests) {
            const bool bWant = it != model.end() && it->second == nDigest;
            if (memo.Holds(nRow, nDigest) != bWant)
                qfuzz::Fail("row " + std::to_string(nRow) + (bWant ? " does not hold " : " holds ") + std::to_string(nDigest) +
                            "\n  after" + strSteps);
        }
    };
    while (!in.AtEnd()) {
        switch (in.Byte() % 4) {
        case 0: {
            const int nRow = in.Byte() - 4;
            const std::uint64_t nDigest = in.Byte();
            memo.Keep(nRow, nDigest);
            digests.insert(nDigest);
            if (nRow >= 0)
                model[nRow] = nDigest;
            strSteps += " keep " + std::to_string(nRow) + "=" + std::to_string(nDigest);
            check(nRow);
            break;
        }
        case 1: {
            const int nRows = in.Byte() - 4;
            const int nMoved = static_cast<int>(in.Dword());
            memo.Move(nRows, nMoved);
            std::map<int, std::uint64_t> moved;
            for (const auto& [nRow, nDigest] : model) {
                const long long nTo = static_cast<long long>(nRow) - nMoved;
                if (nRow >= nRows)
                    moved[nRow] = nDigest;
                else if (nTo >= 0 && nTo < nRows)
                    moved[static_cast<int>(nTo)] = nDigest;
            }
            model = moved;
            strSteps += " move " + std::to_string(nRows) + " by " + std::to_string(nMoved);
            for (int nRow = -1; nRow <= kRows; ++nRow)
                check(nRow);
            break;
        }
        case 2:
            memo.Forget();
            model.clear();
            strSteps += " forget";
            break;
        default:
            check(in.Byte() - 4);
            break;
        }
    }
    return 0;
}
