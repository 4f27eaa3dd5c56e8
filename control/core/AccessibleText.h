#pragma once
// What accessibility clients (screen readers) are told of the grid: a value by its address and
// its value in each value field the grid shows, and the selection.
#include "CharSet.h"
#include "GridCodes.h"

#include <cstdint>
#include <string>

namespace qcore {

// One value as the grid shows it.
struct SpokenValue {
    std::uint64_t nAddress = 0;  // the offset added
    int nAddressDigits = 0;      // the address field's
    int nValue = 0;
    bool bReadable = true;       // every byte of the value could be read
    std::uint32_t dwStyle = 0;   // the fields shown, byte or word values
    CharCell character;          // what the character field shows for it
};

// "0x0075, hex 65, decimal 101, 'e'": the address, then the value in each value field shown,
// in the grid's order (hexadecimal when none is); "0x0075, unreadable" for a value whose bytes
// could not be read.
std::string SpokenName(const SpokenValue& value);
// The value alone, as the first value field shown writes it ("65"); empty when unreadable.
std::string SpokenValueText(const SpokenValue& value);
// The selection of nCount values from the address nFirst to nLast: "0x0010 to 0x001F, 16
// values", or the one address of a selection of one value.
std::string SpokenSelection(std::uint64_t nFirst, std::uint64_t nLast, std::int64_t nCount, int nAddressDigits);

}  // namespace qcore
