#pragma once
// CQuadrilleClip: what a copy of a grid's bytes puts on the clipboard, made in full before the
// clipboard is opened, on any thread (a large selection on a worker): the raw bytes, in the
// grid's own format (CQuadrilleCtrl::GetBytesClipboardFormat), and their text, in one of Copy
// As's forms or as the plain text of a character set.
#include "core/CharSet.h"
#include "core/CopyFormat.h"
#include "core/QuadrilleSource.h"
#include "core/TaskProgress.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

// Movable global memory, locked while it is filled, until the clipboard takes it.
class CGlobalMemory {
public:
    CGlobalMemory() = default;
    ~CGlobalMemory() { Free(); }
    CGlobalMemory(const CGlobalMemory&) = delete;
    CGlobalMemory& operator=(const CGlobalMemory&) = delete;

    // nBytes of memory, locked; false when there is not that much.
    bool Allocate(std::size_t nBytes);
    void Free();
    std::uint8_t* GetData() const { return m_pData; }
    std::size_t GetSize() const { return m_nSize; }
    // Hands the memory to the open clipboard as nFormat; it is the clipboard's then.
    bool GiveToClipboard(UINT nFormat);

private:
    HGLOBAL m_hMemory = nullptr;
    std::uint8_t* m_pData = nullptr;
    std::size_t m_nSize = 0;
};

class CQuadrilleClip {
public:
    enum class Outcome { Done, NoMemory, ReadFailed, Cancelled };

    // Reads the nCount bytes from nPosition. pProgress hears after each piece and may stop it.
    Outcome ReadBytes(IQuadrilleSource& source, std::uint64_t nPosition, std::size_t nCount, ITaskProgress* pProgress);
    // The text of the bytes read: hexadecimal rows, a C array or Base64, nPerRow bytes a line.
    Outcome MakeText(qcore::CopyKind nKind, std::size_t nPerRow);
    // The bytes read as what their cells show in the character set, as UTF-16 text; nPosition
    // is where they were read (UTF-16 units begin at even positions).
    Outcome MakePlainText(const qcore::CharSet& charSet, std::uint64_t nPosition);

    // Empties the clipboard and puts the text and the bytes there, owned by hWndOwner. False,
    // with the clipboard as it was, when it cannot be opened.
    bool Put(HWND hWndOwner);

private:
    CGlobalMemory m_bytes;
    CGlobalMemory m_text;
    UINT m_nTextFormat = CF_TEXT;
};
