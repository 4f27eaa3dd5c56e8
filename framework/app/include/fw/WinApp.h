#pragma once
// CWinApp: the one application object. It keeps the main window, the document templates,
// the settings in the registry and the recent-file list, parses and carries out the command
// line, handles New, Open, the recent files and Exit, and runs the message loop.
#include "fw/AppLink.h"
#include "fw/DocTemplate.h"
#include "fw/Print.h"
#include "fw/RecentFileList.h"

#include <memory>
#include <vector>

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };
    // One argument: the first that is not a flag names the file to open, the later ones the
    // files a program that shows one at a time reports as not opened.
    virtual void ParseParam(LPCTSTR lpszParam, BOOL bFlag, BOOL bLast);
    virtual ~CCommandLineInfo() = default;

    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
    std::vector<CString> m_otherFileNames;
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    // The message loop; ExitInstance when it ends. Returns the exit code.
    virtual int Run();
    // Saves the recent-file list; returns the exit code.
    virtual int ExitInstance();

    // Settings live under HKEY_CURRENT_USER\Software\<key>\<application name>.
    void SetRegistryKey(LPCTSTR lpszRegistryKey) { m_strRegistryKey = lpszRegistryKey; }
    const CString& GetAppName() const;
    // An entry's number: a DWORD value, or a string of a whole decimal int (as WriteProfileInt
    // writes it); nDefault when it is missing or anything else.
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) const;
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) const;
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr) const;
    // A null value removes the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) const;
    // Reads the recent-file list of nMaxMRU entries.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);

    void AddDocTemplate(CDocTemplate* pTemplate);
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

    // An argument starting with / or - is a flag, unless it names an existing file.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // The help command, for an application's table to route ID_HELP to. There is no help file:
    // it says so, instead of starting a help engine that has nothing to show.
    afx_msg void OnHelp();

    // The printer settings the program prints with: null until the user sets a printer up or
    // a job asks for the default one. The application owns them.
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    // Fills the dialog record with the settings, looking the default printer up the first
    // time; FALSE when there is no printer.
    BOOL GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg);
    // A DC of the printer the settings name; FALSE when there is none.
    BOOL CreatePrinterDC(CDC& dc);

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    int m_argc = 0;
    char** m_argv = nullptr;  // the command line as the C runtime split it

protected:
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnAppExit();
    afx_msg void OnFilePrintSetup();
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CString RegistryPath(LPCTSTR lpszSection) const;
    // The entry's type and data, whatever their length; false when it cannot be read.
    bool QueryProfileValue(LPCTSTR lpszSection, LPCTSTR lpszEntry, DWORD& dwType, std::string& data) const;
    mutable CString m_strAppName;
    CString m_strRegistryKey;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
};

// The application object of the program (the last one constructed that still exists); it
// is the window layer's link to the main window (AfxGetMainWnd) while it exists.
CWinApp* AfxGetApp();
// The program's entry: the application's InitInstance, then Run.
int AfxWinMain(HINSTANCE hInstance, int nCmdShow);
// A message box with the application's title, owned by the main window.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK);
