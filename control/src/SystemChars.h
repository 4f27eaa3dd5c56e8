#pragma once
// The system's single-byte code page as characters, by byte: the code page of the user's
// programs that are not Unicode, whatever the process's own code page is (UTF-8 for ours).
// A byte without a character gives 0xFFFFFFFF.

const char32_t* SystemCodePageChars();
