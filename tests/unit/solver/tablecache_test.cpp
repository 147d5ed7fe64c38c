/*
 * Writes tables to a cache file and reads them back, then damages the file in several ways to see
 * it refused. The cache folder is a setting shared by the whole process, so the fixture points it
 * at a temporary folder and puts the old one back. The header parser is tested apart, on bytes in
 * memory.
 */
#include "solver/tablecache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

namespace varnex {
namespace {

// A cache folder of its own for each test; the folder setting is restored.
class TableCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Must be read before the new folder is set, or TearDown would put back the temporary one.
        m_before = tableCacheFolder();
        setTableCacheFolder(m_dir.path());
        m_a.resize(1000);
        std::iota(m_a.begin(), m_a.end(), uint8_t(3));
        m_b.assign(77, 0xAB);
    }
    void TearDown() override { setTableCacheFolder(m_before); }

    // The blobs point into the vectors, as source for a write and as destination for a read. The
    // vectors must therefore outlive the call and already have the right size.
    std::vector<TableBlob> blobs(std::vector<uint8_t> &a, std::vector<uint8_t> &b)
    {
        return {{a.data(), a.size()}, {b.data(), b.size()}};
    }
    QString path() const { return QDir(m_dir.path()).filePath(QStringLiteral("t.tables")); }

    QTemporaryDir m_dir;
    QString m_before;
    std::vector<uint8_t> m_a, m_b;
};

TEST_F(TableCacheTest, WrittenTablesReadBack)
{
    ASSERT_TRUE(writeTableFile(QStringLiteral("t.tables"), 7, blobs(m_a, m_b)));
    std::vector<uint8_t> a(m_a.size()), b(m_b.size());
    ASSERT_TRUE(readTableFile(QStringLiteral("t.tables"), 7, blobs(a, b)));
    EXPECT_EQ(a, m_a);
    EXPECT_EQ(b, m_b);
    EXPECT_EQ(QFile(path()).size(), qint64(TableHeaderSize + m_a.size() + m_b.size()));
}

TEST_F(TableCacheTest, MissingDamagedOrForeignFilesAreRefused)
{
    std::vector<uint8_t> a(m_a.size()), b(m_b.size());
    EXPECT_FALSE(readTableFile(QStringLiteral("t.tables"), 7, blobs(a, b)));   // missing
    ASSERT_TRUE(writeTableFile(QStringLiteral("t.tables"), 7, blobs(m_a, m_b)));
    EXPECT_FALSE(readTableFile(QStringLiteral("t.tables"), 8, blobs(a, b)));   // another version
    std::vector<uint8_t> longer(m_b.size() + 1);
    EXPECT_FALSE(readTableFile(QStringLiteral("t.tables"), 7, blobs(a, longer)));   // another size

    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // With the first table straight after the header, the byte here is (3 + 500) mod 256 = 247, or
    // 0xF7, so writing 0x77 does change it.
    file.seek(qint64(TableHeaderSize) + 500);
    file.write("\x77", 1);   // one byte of the tables changed
    // Closing flushes the buffered byte; the read below opens the file by itself and might
    // otherwise see the old contents.
    file.close();
    EXPECT_FALSE(readTableFile(QStringLiteral("t.tables"), 7, blobs(a, b)));

    ASSERT_TRUE(file.resize(qint64(TableHeaderSize) + 10));   // cut short
    EXPECT_FALSE(readTableFile(QStringLiteral("t.tables"), 7, blobs(a, b)));

    EXPECT_TRUE(removeTableFiles());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(TableCacheTest, NoFolderReadsAndWritesNothing)
{
    setTableCacheFolder(QString());
    EXPECT_FALSE(writeTableFile(QStringLiteral("t.tables"), 7, blobs(m_a, m_b)));
    // path() still leads into the temporary folder, so this shows that the earlier setting is no
    // longer used.
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_TRUE(removeTableFiles());
}

TEST(TableHeader, FieldsAndRefusals)
{
    // Numbers are stored low byte first: 5, 1 after the magic reads as 0x105. The size, 4, counts
    // only the bytes behind the header.
    uint8_t file[TableHeaderSize + 4] = {'V', 'N', 'X', 'T', 'A', 'B', 'L', 'E', 5, 1, 0, 0, 0, 0, 0, 0,
                                         4, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9};
    TableHeader h;
    ASSERT_TRUE(readTableHeader(file, sizeof file, h));
    EXPECT_EQ(h.version, 0x105u);
    EXPECT_EQ(h.size, 4u);
    EXPECT_EQ(h.checksum, 0x0807060504030201ull);

    EXPECT_FALSE(readTableHeader(file, sizeof file - 1, h));       // size disagrees
    EXPECT_FALSE(readTableHeader(file, TableHeaderSize - 1, h));   // too short
    EXPECT_FALSE(readTableHeader(nullptr, 0, h));
    uint8_t other[sizeof file];
    std::memcpy(other, file, sizeof file);
    other[0] = 'X';
    EXPECT_FALSE(readTableHeader(other, sizeof other, h));         // magic
    // Starts again from the good bytes, so that byte 13, between version and size, is the only
    // difference.
    std::memcpy(other, file, sizeof file);
    other[13] = 1;
    EXPECT_FALSE(readTableHeader(other, sizeof other, h));         // reserved field
}

} // namespace
} // namespace varnex
