#pragma once
// The about box, dialog 100.
#include "fw/Dialog.h"

class CAboutBox : public CDialog {
public:
    CAboutBox() : CDialog(100) {}
};
