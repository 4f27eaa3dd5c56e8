#pragma once
// The picker preview's dialog and its controls.
#define IDD_PICKER_PREVIEW 100
#define IDC_FILL_PICKER 1001
#define IDC_TEXT_PICKER 1002
