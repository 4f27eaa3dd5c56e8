#include "BenchGrid.h"

#include <cstdio>

namespace bench {

CBenchHost::CBenchHost()
{
    m_frame.CreateEx(0, nullptr, "Quadrille benchmark", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                     CRect(0, 0, kWidth, kHeight), nullptr, 0);
    m_grid.Create(CRect(0, 0, kWidth, kHeight), &m_frame, 1);
    m_grid.SetGridStyle(kStyle, FALSE);
    m_grid.SetSpecialChar('.', FALSE);
    m_grid.EnableNotify(TRUE);
}

CBenchHost::~CBenchHost()
{
    m_grid.SetData(0, nullptr, nullptr, FALSE);
    Release();
}

void CBenchHost::Release()
{
    if (m_pData)
        ::VirtualFree(m_pData, 0, MEM_RELEASE);
    if (m_pReference)
        ::VirtualFree(m_pReference, 0, MEM_RELEASE);
    m_pData = m_pReference = nullptr;
}

bool CBenchHost::Show(size_t nBytes, bool bReference)
{
    m_grid.SetData(0, nullptr, nullptr, FALSE);
    Release();
    // Whole pages, every one touched, as a host that read a file would have them.
    m_pData = static_cast<BYTE*>(::VirtualAlloc(nullptr, nBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (bReference)
        m_pReference = static_cast<BYTE*>(::VirtualAlloc(nullptr, nBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!m_pData || (bReference && !m_pReference)) {
        std::fprintf(stderr, "cannot allocate a block of %zu bytes\n", nBytes);
        Release();
        return false;
    }
    for (size_t i = 0; i < nBytes; ++i) {
        m_pData[i] = static_cast<BYTE>(i * 7);
        if (m_pReference)
            m_pReference[i] = i % 3 ? m_pData[i] : static_cast<BYTE>(~m_pData[i]);
    }
    m_grid.SetData(static_cast<int>(nBytes), m_pData, m_pReference, TRUE);
    ::UpdateWindow(m_grid.m_hWnd);
    return true;
}

}  // namespace bench
