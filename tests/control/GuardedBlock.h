#pragma once
// A block with a page the process may not touch right before its first byte and another right
// after its last: a read outside the block faults at once.
#include <windows.h>

namespace control_tests {

class CGuardedBlock {
public:
    explicit CGuardedBlock(int nBytes) : m_nBytes(nBytes)
    {
        const size_t nPage = 4096;
        const size_t nPages = (static_cast<size_t>(nBytes) + nPage - 1) / nPage;
        m_pBase = static_cast<BYTE*>(::VirtualAlloc(nullptr, (nPages + 2) * nPage, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        DWORD dwOld = 0;
        ::VirtualProtect(m_pBase, nPage, PAGE_NOACCESS, &dwOld);
        ::VirtualProtect(m_pBase + (nPages + 1) * nPage, nPage, PAGE_NOACCESS, &dwOld);
        m_pBytes = m_pBase + (nPages + 1) * nPage - nBytes;
    }
    ~CGuardedBlock() { ::VirtualFree(m_pBase, 0, MEM_RELEASE); }
    CGuardedBlock(const CGuardedBlock&) = delete;
    CGuardedBlock& operator=(const CGuardedBlock&) = delete;

    BYTE* Bytes() const { return m_pBytes; }
    BYTE* AfterEnd() const { return m_pBytes + m_nBytes; }
    int Size() const { return m_nBytes; }

private:
    int m_nBytes;
    BYTE* m_pBase;
    BYTE* m_pBytes;
};

}  // namespace control_tests
