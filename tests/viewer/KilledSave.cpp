// A save that the system ends half-way, as when Folio is killed: started on the file its first
// argument names, it ends its own process while the new file is being written ("write"), or
// while the target takes the bytes ("commit"). It exits with 3 when it got that far.
#include "SaveFile.h"

#include <cstring>

namespace {
// Four pieces of a save: the end comes in the middle.
constexpr std::uint64_t kSize = std::uint64_t(16) << 20;

class CPatternSource : public IQuadrilleSource {
public:
    std::uint64_t GetSize() const override { return kSize; }
    std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) override
    {
        for (std::size_t i = 0; i < nCount; ++i)
            pBuffer[i] = static_cast<std::uint8_t>((nPosition + i) * 7 + 1);
        return nCount;
    }
};

// Ends the process once the task has done half of its bytes, or never.
class CEndingProgress : public ITaskProgress {
public:
    explicit CEndingProgress(bool bEnd) : m_bEnd(bEnd) {}
    bool Continue(std::uint64_t nDone, std::uint64_t nTotal) override
    {
        if (m_bEnd && nDone >= nTotal / 2 && nDone < nTotal)
            ::TerminateProcess(::GetCurrentProcess(), 3);
        return true;
    }

private:
    bool m_bEnd;
};
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 1;
    const bool bInCommit = std::strcmp(argv[2], "commit") == 0;
    CPendingSave save(argv[1]);
    CPatternSource source;
    CEndingProgress writing(!bInCommit), committing(bInCommit);
    save.Write(source, writing);
    save.Commit(committing);
    return 1;
}
