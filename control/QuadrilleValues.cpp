// Reading values from the blocks and turning them into text.
#include "QuadrilleCtrl.h"

#include "core/ValueFormat.h"

// Either block is read with m_nByteCount as its size, so a reference block must be as long as the
// data.
int CQuadrilleCtrl::GetValue(int nIndex, BOOL bFromData, int nOrder, int nBytes) const
{
    return qcore::GetValue(bFromData ? m_pData : m_pReference, m_nByteCount, m_dwGridStyle, nIndex, nOrder, nBytes);
}

CString CQuadrilleCtrl::FormatValue(int nKind, int nValue, int nBytes) const
{
    return CString(qcore::FormatValue(nKind, nValue, nBytes, m_dwGridStyle, m_chSpecial));
}

CString CQuadrilleCtrl::GetCellText(int nField, int nValue) const
{
    // Guards the m_nFieldDigits lookup below; a field number out of range gives an empty text.
    if (nField < 0 || nField >= QCF_COUNT)
        return CString();
    return CString(qcore::CellText(nField, nValue, m_nFieldDigits[nField], m_dwGridStyle, m_chSpecial));
}
