/*
 * Collects drawing in a memory bitmap the size of the target's clip box and copies it over in one
 * blit on destruction, so the target must outlive this object. A printing target is drawn on
 * directly.
 */
#include "fw/OffscreenDC.h"

COffscreenDC::COffscreenDC(CDC* pTargetDC) : m_pTargetDC(pTargetDC), m_bOffscreen(!pTargetDC->IsPrinting())
{
    pTargetDC->GetClipBox(&m_rcClip);
    if (m_bOffscreen) {
        CRect rcDevice = m_rcClip;
        // The clip box is in logical units, but a bitmap is sized in pixels.
        pTargetDC->LPtoDP(&rcDevice);
        // Without memory for the bitmap, drawing goes straight to the target instead.
        m_bOffscreen = CreateCompatibleDC(pTargetDC) &&
                       m_bitmap.CreateCompatibleBitmap(pTargetDC->m_hDC, rcDevice.Width(), rcDevice.Height());
        if (m_bOffscreen) {
            m_hOldBitmap = SelectObject(&m_bitmap);
            SetMapMode(pTargetDC->GetMapMode());
            // Callers keep the target's coordinates: with a clip box starting at (10, 20), that
            // point lands on bitmap pixel (0, 0).
            SetWindowOrg(m_rcClip.left, m_rcClip.top);
        } else {
            DeleteDC();
        }
    }
    if (!m_bOffscreen) {
        m_hDC = pTargetDC->m_hDC;
        m_hAttribDC = pTargetDC->m_hAttribDC;
        m_bPrinting = pTargetDC->IsPrinting();
    }
    FillSolidRect(m_rcClip, pTargetDC->GetBkColor());
}

COffscreenDC::~COffscreenDC()
{
    if (m_bOffscreen) {
        m_pTargetDC->BitBlt(m_rcClip.left, m_rcClip.top, m_rcClip.Width(), m_rcClip.Height(), this, m_rcClip.left,
                            m_rcClip.top, SRCCOPY);
        // GDI won't delete a bitmap that is still selected, so it comes out before m_bitmap is
        // destroyed.
        SelectObject(m_hOldBitmap);
    } else {
        // The handles are the target's: forget them, release nothing.
        m_hDC = m_hAttribDC = nullptr;
    }
}
