#pragma once
// Solver tables kept on disk, so that the next start reads them instead of
// building them again.
//
// A table file is a 32-byte header and the tables one after another:
//   bytes 0..7    "VNXTABLE"
//   bytes 8..11   format version (little-endian), changed whenever the
//                 tables or their order change
//   bytes 12..15  0
//   bytes 16..23  size of the tables in bytes
//   bytes 24..31  checksum of the tables (64-bit FNV-1a)
// A file is written once, atomically (two copies of the program may write
// the same file at once: the last rename wins, both are whole), read through
// a memory map and used only when the header and the checksum agree; a
// missing, damaged or foreign file is simply built again.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnex {

constexpr size_t TableHeaderSize = 32;

struct TableHeader {
    uint32_t version = 0;
    uint64_t size = 0;
    uint64_t checksum = 0;
};

// Reads the header at the start of `data` (`size` bytes in all). False when
// it is not a table header: too short, another magic, a reserved field that
// is not 0, or a size other than what follows the header.
bool readTableHeader(const uint8_t *data, size_t size, TableHeader &out);

uint64_t tableChecksum(const uint8_t *data, size_t size);

// A piece of a table file: `size` bytes at `data`.
struct TableBlob {
    void *data;
    size_t size;
};

// The folder the program keeps its tables in (the user's cache folder);
// empty while no folder is set, and then nothing is read or written.
QString tableCacheFolder();
void setTableCacheFolder(const QString &folder);
// The user's cache folder of the program.
QString defaultTableCacheFolder();

// Reads `name` from the cache folder into the blobs, in order. False (and
// the blobs' contents unspecified) when there is no such file, or it is not
// exactly the blobs' size, or of another version, or damaged.
bool readTableFile(const QString &name, uint32_t version, const std::vector<TableBlob> &blobs);

// Writes the blobs as `name` into the cache folder, atomically, when the
// disk has room for it. False when it could not.
bool writeTableFile(const QString &name, uint32_t version, const std::vector<TableBlob> &blobs);

// Removes every table file of the cache folder. False when one could not
// be removed.
bool removeTableFiles();

} // namespace varnex
