#pragma once
// Everything of the class layer that a component includes.
#include <windows.h>
#include <commctrl.h>

#include "fw/Controls.h"
#include "fw/DC.h"
#include "fw/Dialog.h"
#include "fw/Exceptions.h"
#include "fw/Gdi.h"
#include "fw/Geometry.h"
#include "fw/MessageLoop.h"
#include "fw/MessageMap.h"
#include "fw/Menu.h"
#include "fw/CmdUI.h"
#include "fw/CmdTarget.h"
#include "fw/Object.h"
#include "fw/Module.h"
#include "fw/String.h"
#include "fw/Wnd.h"
#include "fw/AfxRes.h"
#include "fw/DataExchange.h"
#include "fw/File.h"
#include "fw/FileDialog.h"
#include "fw/ColorDialog.h"
#include "fw/WinApp.h"
#include "fw/Print.h"
#include "fw/Preview.h"
