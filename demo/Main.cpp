// Tessera_demo: the one application object and the program's entry.
#include "DemoApp.h"

namespace {
CDemoApp theApp;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow)
{
    return AfxWinMain(hInstance, nCmdShow);
}
