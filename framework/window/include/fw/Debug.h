#pragma once
// ASSERT(expr) states an invariant the code relies on. In a debug build (_DEBUG) one that does
// not hold stops the program at once, naming the expression, the file and the line, so that a
// test fails where the fault is rather than somewhere after it. In a release build the
// expression is not evaluated.
#ifdef _DEBUG
#define ASSERT(expr) ((expr) ? static_cast<void>(0) : AfxAssertFailed(#expr, __FILE__, __LINE__))
#else
#define ASSERT(expr) static_cast<void>(sizeof(!(expr)))
#endif

// Reports the failed invariant on the standard error and the debugger's output and ends the
// process with exit code 3, past every handler and without a dialog.
[[noreturn]] void AfxAssertFailed(const char* pszExpression, const char* pszFile, int nLine);
