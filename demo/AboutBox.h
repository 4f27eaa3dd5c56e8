#pragma once
// The about box, dialog 100, opened from the main dialog's system menu.
#include "Resource.h"

#include "fw/Dialog.h"

class CAboutBox : public CDialog {
public:
    CAboutBox() : CDialog(IDD_ABOUTBOX) {}
};
