#pragma once
// A memory DC for flicker-free painting: everything is drawn into a bitmap the size of the
// target's clip box, in the target's logical coordinates, and copied to the target in one
// BitBlt when the object ends. A printing target is drawn on directly.
#include "fw/DC.h"

class COffscreenDC : public CDC {
public:
    explicit COffscreenDC(CDC* pTargetDC);
    ~COffscreenDC() override;

private:
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
    CDC* m_pTargetDC;
    CRect m_rcClip;
    BOOL m_bOffscreen;
};
