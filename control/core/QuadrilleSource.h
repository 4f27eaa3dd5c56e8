#pragma once
// IQuadrilleSource: bytes of any size that a grid shows, read a range at a time. A host's block
// in memory is the simplest source; a file read through a cache, an edit layer over a file and
// a second file to compare with are others. Nothing here needs the whole of the bytes at once.
#include <cstddef>
#include <cstdint>

class IQuadrilleSource {
public:
    virtual ~IQuadrilleSource() = default;

    // The number of bytes, as the source knows it now.
    virtual std::uint64_t GetSize() const = 0;

    // Copies up to nCount bytes from nPosition into pBuffer and returns how many it copied.
    // A read past the end stops there; a read that fails (a disk error, a file cut short by
    // another program) returns the bytes before the failure, which may be none. The caller
    // never takes what was not returned for data.
    virtual std::size_t Read(std::uint64_t nPosition, std::uint8_t* pBuffer, std::size_t nCount) = 0;

    // The reference the bytes are compared with: changed values are those that differ from
    // it, and bytes the reference does not have count as changed. Without a reference every
    // byte is its own.
    virtual bool HasReference() const { return false; }
    virtual std::size_t ReadReference(std::uint64_t /*nPosition*/, std::uint8_t* /*pBuffer*/, std::size_t /*nCount*/)
    {
        return 0;
    }
};
