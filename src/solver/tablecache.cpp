/*
 * Saves solver tables as one checked file and loads them back into the caller's buffers. The
 * folder path is the only changing shared state, guarded by a mutex; until setTableCacheFolder
 * gives it a value, reads and writes return false. The reader must pass blobs of the same sizes in
 * the same order as the writer, since the file records only their total size.
 */
#include "solver/tablecache.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>

#include <cstring>
#include <mutex>

namespace varnex {

namespace {

constexpr char Magic[8] = {'V', 'N', 'X', 'T', 'A', 'B', 'L', 'E'};
constexpr uint64_t FnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t FnvPrime = 0x100000001b3ull;
// Room left on the disk beyond the file itself.
constexpr qint64 SpareBytes = 64ll * 1024 * 1024;

std::mutex folderMutex;
QString folderPath;

// Takes the running hash as h, so data in several pieces can be hashed one after another. The
// product wraps modulo 2^64, as unsigned arithmetic does.
uint64_t fnv(uint64_t h, const uint8_t *data, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * FnvPrime;
    return h;
}

// Goes from the highest byte down, so the result doesn't depend on the host's byte order: bytes 01
// 02 give 0x0201, or 513.
uint64_t readLe(const uint8_t *p, int bytes)
{
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

void writeLe(uint8_t *p, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i, v >>= 8)
        p[i] = uint8_t(v & 0xFF);
}

size_t totalSize(const std::vector<TableBlob> &blobs)
{
    size_t total = 0;
    for (const TableBlob &b : blobs)
        total += b.size;
    return total;
}

QString pathOf(const QString &name)
{
    const QString folder = tableCacheFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

} // namespace

bool readTableHeader(const uint8_t *data, size_t size, TableHeader &out)
{
    // The size test comes first: it keeps memcmp inside the data and stops the subtraction below
    // from wrapping.
    if (!data || size < TableHeaderSize || std::memcmp(data, Magic, sizeof Magic) != 0)
        return false;
    if (readLe(data + 12, 4) != 0)
        return false;
    const uint64_t payload = readLe(data + 16, 8);
    if (payload != uint64_t(size - TableHeaderSize))
        return false;
    out.version = uint32_t(readLe(data + 8, 4));
    out.size = payload;
    out.checksum = readLe(data + 24, 8);
    return true;
}

uint64_t tableChecksum(const uint8_t *data, size_t size)
{
    return fnv(FnvOffset, data, size);
}

QString tableCacheFolder()
{
    const std::lock_guard<std::mutex> lock(folderMutex);
    return folderPath;
}

void setTableCacheFolder(const QString &folder)
{
    const std::lock_guard<std::mutex> lock(folderMutex);
    folderPath = folder;
}

QString defaultTableCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

bool readTableFile(const QString &name, uint32_t version, const std::vector<TableBlob> &blobs)
{
    const QString path = pathOf(name);
    if (path.isEmpty())
        return false;
    QFile file(path);
    // An exact match is required before mapping, so a truncated file is turned away without
    // reading its contents.
    const qint64 expected = qint64(TableHeaderSize + totalSize(blobs));
    if (!file.open(QIODevice::ReadOnly) || file.size() != expected)
        return false;
    const uchar *map = file.map(0, expected);
    if (!map)
        return false;
    TableHeader header;
    // The order matters: header is filled only once readTableHeader succeeds, and that also proves
    // header.size fits the mapping being hashed. Blobs are written only after everything agrees.
    bool ok = readTableHeader(map, size_t(expected), header) && header.version == version
           && header.checksum == tableChecksum(map + TableHeaderSize, size_t(header.size));
    if (ok) {
        const uchar *p = map + TableHeaderSize;
        for (const TableBlob &b : blobs) {
            std::memcpy(b.data, p, b.size);
            p += b.size;
        }
    }
    file.unmap(const_cast<uchar *>(map));
    return ok;
}

bool writeTableFile(const QString &name, uint32_t version, const std::vector<TableBlob> &blobs)
{
    const QString path = pathOf(name);
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const size_t total = totalSize(blobs);
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    // The folder was created above, so there is an existing path to query. A 100 MiB payload needs
    // a little over 164 MiB free.
    if (!disk.isValid() || disk.bytesAvailable() < qint64(total + TableHeaderSize) + SpareBytes)
        return false;
    // Carrying the hash from blob to blob gives the same value as tableChecksum over the joined
    // payload, which is what the reader computes.
    uint64_t checksum = FnvOffset;
    for (const TableBlob &b : blobs)
        checksum = fnv(checksum, static_cast<const uint8_t *>(b.data), b.size);
    // Zero filling also sets bytes 12..15, which readTableHeader requires to be 0.
    uint8_t header[TableHeaderSize] = {};
    std::memcpy(header, Magic, sizeof Magic);
    writeLe(header + 8, version, 4);
    writeLe(header + 16, total, 8);
    writeLe(header + 24, checksum, 8);
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failure before
    // that leaves an earlier file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool ok = file.write(reinterpret_cast<const char *>(header), qint64(TableHeaderSize)) == qint64(TableHeaderSize);
    // Once a write falls short, ok stays false and the remaining blobs are skipped.
    for (const TableBlob &b : blobs)
        ok = ok && file.write(static_cast<const char *>(b.data), qint64(b.size)) == qint64(b.size);
    if (!ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool removeTableFiles()
{
    const QString folder = tableCacheFolder();
    if (folder.isEmpty())
        return true;
    QDir dir(folder);
    bool ok = true;
    // remove stands before ok in the expression, so one failure doesn't keep the remaining files
    // from being tried. Only names ending in .tables are matched.
    for (const QString &f : dir.entryList({QStringLiteral("*.tables")}, QDir::Files))
        ok = dir.remove(f) && ok;
    return ok;
}

} // namespace varnex
