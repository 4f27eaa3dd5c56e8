/*
 * Turns a FindQuery into the byte pattern the search runs on, and gives each kind its display
 * name; text that cannot be encoded comes back as an empty pattern with the reason.
 */
#include "FindQuery.h"

qcore::PatternBuild BuildPattern(const FindQuery& query, const qcore::CharSet& charSet)
{
    switch (query.nKind) {
    case FindKind::Hex: return qcore::PatternFromHex(query.strText);
    case FindKind::Text: {
        const qcore::ParsedBytes bytes = charSet.EncodeText(query.strText);
        if (!bytes.Ok())
            return { qcore::SearchPattern(), bytes.strError };
        // The case table goes along only when case is to be ignored; null makes letters match
        // exactly.
        return qcore::PatternFromBytes(bytes.bytes, query.bMatchCase ? nullptr : charSet.CaseTable());
    }
    // The last argument asks to ignore case, hence the negation.
    case FindKind::Utf16: return qcore::PatternFromUtf16(query.strText, query.bBigEndian, !query.bMatchCase);
    case FindKind::Int8: return qcore::PatternFromInteger(query.strText, 1, query.bBigEndian);
    case FindKind::Int16: return qcore::PatternFromInteger(query.strText, 2, query.bBigEndian);
    case FindKind::Int32: return qcore::PatternFromInteger(query.strText, 4, query.bBigEndian);
    case FindKind::Int64: return qcore::PatternFromInteger(query.strText, 8, query.bBigEndian);
    }
    return qcore::PatternFromHex(std::string());
}

const char* FindKindName(FindKind nKind)
{
    // Indexed by FindKind's value, so the order must follow the enumerators.
    static const char* const kNames[kFindKindCount] = {
        "Hex bytes", "Text", "Text as UTF-16", "Integer, 1 byte", "Integer, 2 bytes", "Integer, 4 bytes", "Integer, 8 bytes",
    };
    return kNames[static_cast<int>(nKind)];
}
