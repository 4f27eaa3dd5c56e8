/*
 * Wraps a common-controls image list, destroying the old one when replaced.
 */
#include "fw/Controls.h"

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    HIMAGELIST hNew = ::ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
    if (!hNew)
        return FALSE;
    // The old list goes only once its successor exists, so failure changes nothing.
    DeleteImageList();
    m_hImageList = hNew;
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    const BOOL bDone = ::ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return bDone;
}
