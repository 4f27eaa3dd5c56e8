/*
 * Implements searching, cutting, trimming and printf-style formatting over a std::string.
 * Positions and counts are in bytes, and out-of-range ones are clamped or answered with -1 instead
 * of failing.
 */
#include "fw/String.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

CString CString::Mid(int nFirst, int nCount) const
{
    const int nLength = GetLength();
    nFirst = std::clamp(nFirst, 0, nLength);
    // Clamped after nFirst, on which its limit depends: Mid(3, 10) of hello becomes 3 and 2,
    // giving lo.
    nCount = std::clamp(nCount, 0, nLength - nFirst);
    return CString(m_str.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

CString CString::Right(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    return CString(m_str.substr(m_str.size() - static_cast<size_t>(nCount)));
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    const size_t at = m_str.find(ch, static_cast<size_t>(nStart));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCTSTR pszSub, int nStart) const
{
    // Unlike the search for a character, a start equal to the length is allowed, since an empty
    // pszSub matches there.
    if (!pszSub || nStart < 0 || nStart > GetLength())
        return -1;
    const size_t at = m_str.find(pszSub, static_cast<size_t>(nStart));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

void CString::MakeUpper()
{
    for (char& ch : m_str)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
}

CString& CString::TrimLeft()
{
    size_t n = 0;
    // The cast keeps bytes above 127 from reaching isspace as negative values, which it does not
    // accept.
    while (n < m_str.size() && std::isspace(static_cast<unsigned char>(m_str[n])))
        ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_str.empty() && std::isspace(static_cast<unsigned char>(m_str.back())))
        m_str.pop_back();
    return *this;
}

void CString::Format(LPCTSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR pszFormat, va_list args)
{
    // Measure first, then print into a buffer of exactly that size.
    va_list measure;
    // Measuring uses up the list it is given, so it works on a copy and args stays fresh for
    // printing.
    va_copy(measure, args);
    const int nLength = std::vsnprintf(nullptr, 0, pszFormat ? pszFormat : "", measure);
    va_end(measure);
    if (nLength <= 0) {
        m_str.clear();
        return;
    }
    std::vector<char> buffer(static_cast<size_t>(nLength) + 1);
    // The text is replaced only after printing, so an argument may point into this same string.
    std::vsnprintf(buffer.data(), buffer.size(), pszFormat, args);
    m_str.assign(buffer.data(), static_cast<size_t>(nLength));
}
