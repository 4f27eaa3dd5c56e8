/*
 * Takes the names out of a drop, passes the first to the view to open and lists the others in a
 * message.
 */
#include "FilesGiven.h"

#include "FolioTask.h"
#include "FolioView.h"
#include "MainFrm.h"

#include "fw/WinApp.h"

namespace {
// The names a drop carries, in the order given, whatever their length.
std::vector<CString> DroppedNames(HDROP hDrop)
{
    std::vector<CString> names;
    const UINT nCount = ::DragQueryFileA(hDrop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < nCount; ++i) {
        // The first call gives the length without the terminator, so one is added for it; the
        // second returns the characters copied, which trims it off again. A name of 8 characters
        // gets a buffer of 9 and ends at 8.
        std::string strName(::DragQueryFileA(hDrop, i, nullptr, 0) + 1, '\0');
        strName.resize(::DragQueryFileA(hDrop, i, &strName[0], static_cast<UINT>(strName.size())));
        if (!strName.empty())
            names.emplace_back(strName);
    }
    return names;
}
}  // namespace

void OpenDroppedFiles(CMainFrame& frame, HDROP hDrop)
{
    // The names are copied out first, because DragFinish frees the memory behind the handle.
    const std::vector<CString> names = DroppedNames(hDrop);
    ::DragFinish(hDrop);
    auto* pView = dynamic_cast<CFolioView*>(frame.GetActiveView());
    const CFolioTask* pTask = CFolioTask::Running();
    if (pTask && pTask->IsModal()) {
        ::MessageBeep(MB_OK);
        return;
    }
    if (names.empty() || !pView)
        return;
    pView->OpenChosenFile(names.front());
    // The names are known not to be empty here, so begin() + 1 is valid.
    ReportFilesNotOpened(std::vector<CString>(names.begin() + 1, names.end()));
}

void ReportFilesNotOpened(const std::vector<CString>& names)
{
    if (names.empty())
        return;
    CString strMessage = AfxGetApp()->GetAppName() + " shows one file at a time. " +
                         (names.size() == 1 ? "This one was not opened:\n" : "These were not opened:\n");
    for (const CString& strName : names)
        strMessage += "\n" + strName;
    AfxMessageBox(strMessage, MB_OK | MB_ICONINFORMATION);
}
