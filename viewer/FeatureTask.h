#pragma once
// Work of a feature over the document's bytes (a search, a copy) that is quick for a few bytes
// and long for many: it runs at once when it is small, otherwise on the task's worker thread
// while the user goes on, with progress and Escape in the status bar.
#include "FolioTask.h"

// Runs work here when bInBackground is false, else starts it on task's worker; done follows
// on this thread either way. False, with nothing run, while another task runs.
bool RunFeatureWork(CFolioTask& task, bool bInBackground, LPCTSTR lpszWhat, CFolioTask::Work work, CFolioTask::Done done);
