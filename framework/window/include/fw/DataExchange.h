#pragma once
// Data exchange routines for a dialog's DoDataExchange: each moves one value between a member
// and a control, in the direction the CDataExchange says, and DDV routines validate a value
// being saved (a failure tells the user why and keeps the dialog open).
#include "fw/Dialog.h"

// The control's text and a CString.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// At most nChars characters: the box takes no more while loading; saving a longer text fails.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
// A check box's or radio button's state (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE) and an int.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Binds rControl to the dialog's control nIDC (once) so that it gets the control's messages.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
