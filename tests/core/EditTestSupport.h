#pragma once
// What the edit layer's tests share: a layer over a small text base, edits written as data,
// and documents read back as text.
#include "SyntheticSource.h"
#include "core/EditLayer.h"

#include <memory>
#include <string>
#include <vector>

namespace core_tests {

constexpr qcore::CaretRecord kNoCaret{ 0, 0, 0, 0 };

// An edit: 'o' overwrites with strData, 'i' inserts strData, 'e' erases nCount bytes.
struct TextEdit {
    char cKind;
    std::uint64_t nPosition;
    std::string strData;
    std::uint64_t nCount;
};

inline bool ApplyEdit(qcore::EditLayer& layer, const TextEdit& edit, const qcore::CaretRecord& before = kNoCaret,
                      const qcore::CaretRecord& after = kNoCaret)
{
    const auto* pData = reinterpret_cast<const std::uint8_t*>(edit.strData.data());
    switch (edit.cKind) {
    case 'o': return layer.Overwrite(edit.nPosition, pData, edit.strData.size(), before, after);
    case 'i': return layer.Insert(edit.nPosition, pData, edit.strData.size(), before, after);
    default: return layer.Erase(edit.nPosition, edit.nCount, before, after);
    }
}

// The same edit on a plain string, for edits that are good.
inline void ApplyEdit(std::string& strText, const TextEdit& edit)
{
    switch (edit.cKind) {
    case 'o': strText.replace(edit.nPosition, edit.strData.size(), edit.strData); break;
    case 'i': strText.insert(edit.nPosition, edit.strData); break;
    default: strText.erase(edit.nPosition, edit.nCount); break;
    }
}

inline std::string ReadText(IQuadrilleSource& source)
{
    std::string strText(static_cast<std::size_t>(source.GetSize()), '\0');
    strText.resize(source.Read(0, reinterpret_cast<std::uint8_t*>(&strText[0]), strText.size()));
    return strText;
}

inline std::string ReadReferenceText(IQuadrilleSource& source)
{
    std::string strText(static_cast<std::size_t>(source.GetSize()), '\0');
    strText.resize(source.ReadReference(0, reinterpret_cast<std::uint8_t*>(&strText[0]), strText.size()));
    return strText;
}

// A layer over a base the fixture holds as text.
class CTextLayer {
public:
    explicit CTextLayer(const std::string& strBase)
        : m_bytes(strBase.begin(), strBase.end()), m_pBase(std::make_shared<CVectorSource>(m_bytes)), m_layer(m_pBase)
    {
    }

    std::vector<std::uint8_t> m_bytes;
    std::shared_ptr<CVectorSource> m_pBase;
    qcore::EditLayer m_layer;
};

}  // namespace core_tests
