// Folio: the one application object and the program's entry.
#include "FolioApp.h"

namespace {
CFolioApp theApp;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow)
{
    return AfxWinMain(hInstance, nCmdShow);
}
