#pragma once
// Copy As: bytes as hexadecimal text, as a C array or as Base64, made piece by piece so that a
// large selection is never held twice, with the length known before it is made; and Paste's
// reading of hexadecimal text back into bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qcore {

// Hex: "00 01 02" with nPerRow bytes a line. CArray: "unsigned char data[N] = {", then lines of
// nPerRow items "0x00, 0x01," indented by four, then "};". Base64: RFC 4648 with padding, on
// one line. Lines end in CRLF, and the last line has no line end. Hexadecimal digits are upper
// case. No bytes give no text.
enum class CopyKind { Hex, CArray, Base64 };

// The length of the text of nBytes bytes; nPerRow 0 puts every byte on one line.
std::uint64_t CopyTextLength(CopyKind nKind, std::uint64_t nBytes, std::size_t nPerRow);

// Makes the text of nBytes bytes from the chunks they come in.
class CopyWriter {
public:
    CopyWriter(CopyKind nKind, std::uint64_t nBytes, std::size_t nPerRow);

    // Appends the text of the next nCount bytes (together the chunks are the nBytes given).
    void Write(const std::uint8_t* pBytes, std::size_t nCount, std::string& strOut);
    // Appends what follows the last byte: a C array's closing brace, Base64's last group.
    void Finish(std::string& strOut);

private:
    void WriteGroup(std::string& strOut);

    CopyKind m_nKind;
    std::uint64_t m_nBytes;
    std::uint64_t m_nPerRow;
    std::uint64_t m_nColumn = 0;  // the next byte's place in its row (counted, not divided: i686 divides 64 bits slowly)
    bool m_bFirst = true;
    std::uint8_t m_anGroup[3] = {};  // Base64: the bytes of a group not yet written
    int m_nGroup = 0;
};

// The whole text at once, for small selections.
std::string CopyText(CopyKind nKind, const std::uint8_t* pBytes, std::size_t nCount, std::size_t nPerRow);

// The bytes of pasted hexadecimal text (what ReadHexText reads, without wildcards: Copy As
// hexadecimal and C array texts among them), or why it was refused.
struct PastedBytes {
    std::vector<std::uint8_t> bytes;
    std::string strError;
};
PastedBytes ParsePastedHex(const std::string& strText);

}  // namespace qcore
