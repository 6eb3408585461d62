// The show file: the header counts exactly the rows written, a save replaces the file only
// whole, a show reads back and writes again byte for byte, and a damaged file is refused
// without touching the show it would have replaced.
#include <gtest/gtest.h>

#include "shows/ShowFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <process.h>
// The process id goes into the test folder's name, so test runs that overlap do not share a
// folder.
#define MQ_GETPID _getpid
#else
#include <unistd.h>
#define MQ_GETPID getpid
#endif

namespace fs = std::filesystem;

namespace {
typedef std::vector<unsigned char> Bytes;

class ShowFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // s_serial gives every test in this process a folder of its own. Any folder left over from
        // an earlier run is removed before it is made again.
        m_folder = fs::temp_directory_path() /
            ("mq_show_file_" + std::to_string(MQ_GETPID()) + "_" + std::to_string(s_serial++));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_path = (m_folder / "evening.shw").string();
    }
    void TearDown() override
    {
        std::error_code ignored;
        // FailedSaveLeavesTheFileAsItWas takes away write permission on the show file. It is given
        // back first, so that removing the folder is not held up by it. Errors are ignored because
        // the file may not exist.
        fs::permissions(m_path, fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove_all(m_folder, ignored);
        // The fixture owns m_rows and frees whatever rows a test left in it.
        CShowFile::DeleteRows(m_rows);
    }

    static Bytes ReadRaw(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // A missing file reads as no bytes.
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteRaw(const std::string& path, const Bytes& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
    }

    static CFileInfo* Row(int type, const char* slug, const char* ttl, long breakSeconds = 0)
    {
        CFileInfo* row = new CFileInfo;
        row->RowType = type;
        row->Slug = slug;
        row->TTL = ttl;
        row->BreakSeconds = breakSeconds;
        // Only script rows get talent, reading time, SOT and a script path. The path is made from
        // the slug, as in C:\Shows\Lead.mqd.
        if (type == ROW_SCRIPT) {
            row->Talent = "Anna";
            row->ERT = "00:00:40";
            row->SOT = "00:00:20";
            row->ScriptPath.Format("C:\\Shows\\%s.mqd", slug);
        }
        // Each row is given a record number as it is made.
        row->SetRecNo();
        return row;
    }

    // Two scripts, a break, the end of show; positions 1 to 4.
    void BuildShow()
    {
        m_rows.AddTail(Row(ROW_SCRIPT, "Lead", "00:01:00"));
        m_rows.AddTail(Row(ROW_BREAK, "{Break}", "01:05:00", 3900));
        m_rows.AddTail(Row(ROW_SCRIPT, "Weather", "00:01:00"));
        m_rows.AddTail(Row(ROW_END_OF_SHOW, "{EndOfShow}", ""));
        long position = 1;
        for (POSITION pos = m_rows.GetHeadPosition(); pos != nullptr;)
            static_cast<CFileInfo*>(m_rows.GetNext(pos))->Position = position++;
        // A column title that is not the default, so the header's contents can be checked after
        // reading.
        m_header.Misc1Title = "Camera";
    }

    static int s_serial;
    fs::path m_folder;
    std::string m_path;
    CColInfo m_header;
    CObList m_rows;
};

int ShowFile::s_serial = 0;

// The bytes the header's own record stores.
Bytes HeaderBytes(const CColInfo& header)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Serialize is not const, so the const header is cast to call it. The archive is closed
        // before the length is read, so that its buffered bytes are in the memory file.
        const_cast<CColInfo&>(header).Serialize(ar);
        ar.Close();
    }
    Bytes bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}
} // namespace

TEST_F(ShowFile, HeaderCountsTheRowsWrittenWhateverItSaidBefore)
{
    BuildShow();
    // Write takes the header by reference and sets RowCount to the rows it writes, which here is
    // 4.
    m_header.RowCount = 9; // out of step with the list
    ASSERT_TRUE(CShowFile::Write(m_path.c_str(), m_header, m_rows));
    EXPECT_EQ(m_header.RowCount, 4);

    CColInfo header;
    CObList rows;
    CString error;
    ASSERT_TRUE(CShowFile::Read(m_path.c_str(), header, rows, error)) << (LPCSTR)error;
    EXPECT_EQ(header.RowCount, 4);
    EXPECT_EQ(rows.GetCount(), 4);
    EXPECT_STREQ(header.Misc1Title, "Camera");
    // FindIndex(1) is the second row, the break. It comes back with its seconds, its TTL and its
    // position.
    const CFileInfo* brk = static_cast<CFileInfo*>(rows.GetAt(rows.FindIndex(1)));
    EXPECT_EQ(brk->RowType, ROW_BREAK);
    EXPECT_EQ(brk->BreakSeconds, 3900);
    EXPECT_STREQ(brk->TTL, "01:05:00");
    EXPECT_EQ(brk->Position, 2);
    CShowFile::DeleteRows(rows);
}

TEST_F(ShowFile, NewShowIsTheHeaderAndTheEndOfShowRow)
{
    CFileInfo* eos = Row(ROW_END_OF_SHOW, "{EndOfShow}", "");
    eos->Position = 1;
    m_rows.AddTail(eos);
    ASSERT_TRUE(CShowFile::Write(m_path.c_str(), m_header, m_rows));

    // The header is taken after Write, so its RowCount is already 1. The file must be that
    // header's record followed by the one row's record, with nothing before, between or after
    // them.
    Bytes expected = HeaderBytes(m_header);
    ASSERT_EQ(m_header.RowCount, 1);
    CMemFile rowFile;
    {
        CArchive ar(&rowFile, CArchive::store);
        eos->Serialize(ar);
        ar.Close();
    }
    const size_t headerSize = expected.size();
    expected.resize(headerSize + (size_t)rowFile.GetLength());
    rowFile.SeekToBegin();
    rowFile.Read(expected.data() + headerSize, (UINT)rowFile.GetLength());
    EXPECT_EQ(ReadRaw(m_path), expected);
}

TEST_F(ShowFile, ReadAndWrittenAgainIsByteIdentical)
{
    BuildShow();
    ASSERT_TRUE(CShowFile::Write(m_path.c_str(), m_header, m_rows));
    const Bytes first = ReadRaw(m_path);

    CColInfo header;
    CObList rows;
    CString error;
    ASSERT_TRUE(CShowFile::Read(m_path.c_str(), header, rows, error));
    const std::string again = (m_folder / "again.shw").string();
    ASSERT_TRUE(CShowFile::Write(again.c_str(), header, rows));
    EXPECT_EQ(ReadRaw(again), first);
    CShowFile::DeleteRows(rows);
}

// Every way a file can be damaged: it is refused, and the show it would replace stays.
TEST_F(ShowFile, DamagedFileIsRefusedAndTheShowKept)
{
    BuildShow();
    ASSERT_TRUE(CShowFile::Write(m_path.c_str(), m_header, m_rows));
    const Bytes good = ReadRaw(m_path);
    // The header's size in bytes is where the first row starts, and the cases below cut or change
    // bytes from there.
    const size_t headerSize = HeaderBytes(m_header).size();

    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    // 40 bytes ends the file inside the header.
    cases.push_back({"header cut short", Bytes(good.begin(), good.begin() + 40)});
    cases.push_back(
        {"header alone with a count of 4", Bytes(good.begin(), good.begin() + headerSize)});
    cases.push_back({"last row one byte short", Bytes(good.begin(), good.end() - 1)});
    Bytes hugeCount = good;
    // The row count is the last of 21 four-byte longs, so it takes bytes 80 to 83.
    hugeCount[80] = 0xFF; // row count: the last of the 21 longs
    hugeCount[81] = 0xFF;
    hugeCount[82] = 0xFF;
    hugeCount[83] = 0x0F;
    cases.push_back({"row count beyond the file", hugeCount});
    Bytes negativeCount = good;
    negativeCount[83] = 0xFF;
    cases.push_back({"negative row count", negativeCount});
    Bytes longString = good;
    longString[headerSize] = 0xFF; // the first row's page number claims 65534 bytes
    longString[headerSize + 1] = 0xFE;
    longString[headerSize + 2] = 0xFF;
    cases.push_back({"string length beyond the file", longString});

    for (const Case& c : cases) {
        WriteRaw(m_path, c.bytes);
        CColInfo header;
        // The header and the list are filled before each read. A refused read must leave all of
        // them exactly as they were: title, count and the existing row.
        header.Misc2Title = "kept";
        header.RowCount = 77;
        CObList rows;
        CFileInfo* existing = Row(ROW_SCRIPT, "Existing", "00:00:10");
        rows.AddTail(existing);
        CString error;
        EXPECT_FALSE(CShowFile::Read(m_path.c_str(), header, rows, error)) << c.what;
        EXPECT_FALSE(error.IsEmpty()) << c.what;
        EXPECT_EQ(rows.GetCount(), 1) << c.what;
        EXPECT_EQ(rows.GetHead(), existing) << c.what;
        EXPECT_EQ(header.RowCount, 77) << c.what;
        EXPECT_STREQ(header.Misc2Title, "kept") << c.what;
        CShowFile::DeleteRows(rows);
    }

    CColInfo header;
    CObList rows;
    CString error;
    // A file that is not there is refused with a reason too.
    EXPECT_FALSE(CShowFile::Read((m_folder / "missing.shw").string().c_str(), header, rows, error));
    EXPECT_FALSE(error.IsEmpty());
}

TEST_F(ShowFile, FailedSaveLeavesTheFileAsItWas)
{
    BuildShow();
    ASSERT_TRUE(CShowFile::Write(m_path.c_str(), m_header, m_rows));
    const Bytes before = ReadRaw(m_path);
    fs::permissions(m_path,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    m_rows.AddTail(Row(ROW_SCRIPT, "Late", "00:00:30"));
    CFileException error;
    // The write fails on the read-only file and reports a cause; the bytes on disk stay as they
    // were before the added row.
    EXPECT_FALSE(CShowFile::Write(m_path.c_str(), m_header, m_rows, &error));
    EXPECT_NE(error.m_cause, CFileException::none);
    EXPECT_EQ(ReadRaw(m_path), before);

    const std::string noFolder = (m_folder / "gone" / "show.shw").string();
    // A path in a missing folder fails without leaving any file behind.
    EXPECT_FALSE(CShowFile::Write(noFolder.c_str(), m_header, m_rows));
    EXPECT_FALSE(fs::exists(noFolder));
}

// A script row's stored TTL is worked out again; breaks keep theirs; record numbers rise
// across loads and are never reused.
TEST_F(ShowFile, LoadedRowsTakeNewTotalsAndRecordNumbers)
{
    BuildShow();
    static_cast<CFileInfo*>(m_rows.GetHead())->TTL = "09:09:09"; // stale in the file
    ASSERT_TRUE(CShowFile::Write(m_path.c_str(), m_header, m_rows));

    // PrepareLoadedRow hands out record numbers from this global counter. Across both loads every
    // row must get exactly the next number.
    long lastRecNo = CFileInfo::g_RecNo;
    for (int load = 0; load < 2; load++) {
        CColInfo header;
        CObList rows;
        CString error;
        ASSERT_TRUE(CShowFile::Read(m_path.c_str(), header, rows, error));
        for (POSITION pos = rows.GetHeadPosition(); pos != nullptr;) {
            CFileInfo* row = static_cast<CFileInfo*>(rows.GetNext(pos));
            CShowFile::PrepareLoadedRow(row);
            EXPECT_EQ(row->RecNo, ++lastRecNo);
        }
        // The stale 09:09:09 is replaced by ERT plus SOT: 00:00:40 + 00:00:20 = 00:01:00.
        EXPECT_STREQ(static_cast<CFileInfo*>(rows.GetHead())->TTL, "00:01:00");
        // A break keeps its stored TTL: 3900 seconds, shown as 01:05:00.
        EXPECT_STREQ(static_cast<CFileInfo*>(rows.GetAt(rows.FindIndex(1)))->TTL, "01:05:00");
        CShowFile::DeleteRows(rows);
    }
}
