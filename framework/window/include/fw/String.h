/*
 * Keeps text in a single std::string, so copies are independent and the memory is released with
 * the object. The inline functions treat a null pointer as empty text. Lengths and indexes count
 * bytes, so a multi-byte character takes several. Text handed on as LPCTSTR ends for its reader at
 * the first NUL, though the stored length may go beyond it.
 */
#pragma once
// CString: an ANSI string with value semantics, convertible to LPCTSTR, and printf-exact Format.
#include <windows.h>
#include <cstdarg>
#include <string>

class CString {
public:
    CString() = default;
    CString(LPCTSTR psz) : m_str(psz ? psz : "") {}
    // Copies exactly nLength bytes, so pch needs no terminator but must have that many readable; a
    // null pch or a length of 0 or less gives an empty string.
    CString(LPCTSTR pch, int nLength) : m_str(pch ? pch : "", pch && nLength > 0 ? nLength : 0) {}
    CString(char ch, int nRepeat = 1) : m_str(nRepeat > 0 ? nRepeat : 0, ch) {}
    CString(const std::string& str) : m_str(str) {}

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // An index outside the text throws std::out_of_range; a negative one becomes a huge size_t and
    // throws too, as does the index equal to the length.
    char GetAt(int nIndex) const { return m_str.at(static_cast<size_t>(nIndex)); }
    void SetAt(int nIndex, char ch) { m_str.at(static_cast<size_t>(nIndex)) = ch; }
    char operator[](int nIndex) const { return GetAt(nIndex); }
    // The pointer belongs to this string and is good only until the string changes or is
    // destroyed.
    operator LPCTSTR() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    CString& operator=(LPCTSTR psz) { m_str = psz ? psz : ""; return *this; }
    CString& operator=(char ch) { m_str.assign(1, ch); return *this; }
    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(LPCTSTR psz) { if (psz) m_str += psz; return *this; }
    CString& operator+=(char ch) { m_str += ch; return *this; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, LPCTSTR b) { CString r(a); r += b; return r; }
    friend CString operator+(LPCTSTR a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
    friend CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }

    int Compare(LPCTSTR psz) const { return m_str.compare(psz ? psz : ""); }
    // Compares by the user's locale, unlike Compare, which goes by byte values, so the two can
    // order strings differently.
    int CompareNoCase(LPCTSTR psz) const { return lstrcmpiA(m_str.c_str(), psz ? psz : ""); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
    friend bool operator==(LPCTSTR a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, LPCTSTR b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

    CString Mid(int nFirst, int nCount) const;
    // For nFirst above 0 this count reaches past the end, so the other Mid has to cut it to what
    // remains.
    CString Mid(int nFirst) const { return Mid(nFirst, GetLength()); }
    CString Left(int nCount) const { return Mid(0, nCount); }
    CString Right(int nCount) const;
    int Find(char ch, int nStart = 0) const;
    int Find(LPCTSTR pszSub, int nStart = 0) const;
    void MakeUpper();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim() { TrimRight(); return TrimLeft(); }

    // Formats exactly as the C library's printf does, whatever the length of the result.
    void Format(LPCTSTR pszFormat, ...) __attribute__((format(gnu_printf, 2, 3)));
    // The caller runs va_start before and va_end after, and must not read args again in between.
    void FormatV(LPCTSTR pszFormat, va_list args);

private:
    std::string m_str;
};
