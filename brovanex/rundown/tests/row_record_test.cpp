// The show-file record of one row: exact bytes, round trips, row types and bad input.
#include <gtest/gtest.h>

#include "RecordBytes.h"
#include "rundown/FileInfo.h"

namespace {
// Fills every stored field, plus Cume and RecNo, which the record leaves out. The tests use these
// to show the two are neither written nor read.
void FillScriptRow(CFileInfo& row)
{
    row.PageNo = "1";
    row.Talent = "Ann";
    row.Slug = "News";
    row.ERT = "00:01:00";
    row.SOT = "00:00:30";
    row.TTL = "00:01:30";
    row.ScriptPath = "c:\\s.mqd";
    row.Position = 3;
    row.BreakSeconds = 0;
    row.RowType = ROW_SCRIPT;
    row.Cume = "00:09:00";
    row.RecNo = 42;
}
} // namespace

TEST(RowRecord, AScriptAndABreakAreStoredAsTheirExactBytes)
{
    CFileInfo script;
    FillScriptRow(script);
    // The nine strings are stored in this order, with Misc1 and Misc2 empty and each string behind
    // a one-byte length. Position, BreakSeconds and the stored type follow, and the type is 0 for
    // a script.
    Bytes expected;
    for (const char* text :
         {"1", "Ann", "", "", "News", "00:01:00", "00:00:30", "00:01:30", "c:\\s.mqd"})
        PutShortString(expected, text);
    PutLong(expected, 3);
    PutLong(expected, 0);
    PutLong(expected, 0);
    EXPECT_EQ(StoreRecord(script), expected); // no cumulative time, no record number

    CFileInfo pause;
    pause.Slug = "{Break}";
    pause.TTL = "00:01:30";
    pause.Position = 2;
    pause.BreakSeconds = 90;
    pause.RowType = ROW_BREAK;
    // The same layout for a break: the slug and TTL strings with their length bytes sit among
    // seven empty strings, followed by Position 2, BreakSeconds 90 and type 1.
    const Bytes breakBytes = {0, 0, 0, 0,   7,   '{', 'B', 'r', 'e', 'a', 'k', '}',
                              0, 0, 8, '0', '0', ':', '0', '1', ':', '3', '0', 0,
                              2, 0, 0, 0,   90,  0,   0,   0,   1,   0,   0,   0};
    EXPECT_EQ(StoreRecord(pause), breakBytes);
}

TEST(RowRecord, LongSlugTakesTheWordLengthForm)
{
    CFileInfo row;
    // 300 characters do not fit a one-byte length, so the length is written as the 0xFF marker
    // followed by a little-endian word.
    row.Slug = CString('x', 300);
    const Bytes bytes = StoreRecord(row);
    // Four empty strings come before the slug, then three length bytes and 300 characters, then
    // four empty strings after it, then the three longs.
    ASSERT_EQ(bytes.size(), 4u + 3u + 300u + 4u + 12u);
    EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 7), (Bytes {0xFF, 0x2C, 0x01}));
    EXPECT_EQ(bytes[7], 'x');
    EXPECT_EQ(bytes[306], 'x');
    EXPECT_EQ(bytes[307], 0); // ERT follows, empty
}

TEST(RowRecord, ARowReadsBackAsStoredWithoutItsCumulativeTimeOrRecordNumber)
{
    CFileInfo stored;
    FillScriptRow(stored);
    // 254 characters is the longest length a single byte states; 70,000 exceeds a word length and
    // needs the longest form.
    stored.Misc1 = CString('m', 254);
    stored.Misc2 = CString('n', 70000);
    // A negative position and a seconds value beyond 16 bits check that both longs keep all 32
    // bits.
    stored.Position = -5;
    stored.BreakSeconds = 123456;

    CFileInfo loaded;
    LoadRecord(loaded, StoreRecord(stored));
    for (CString CFileInfo::*field : {&CFileInfo::PageNo, &CFileInfo::Talent, &CFileInfo::Misc1,
                                      &CFileInfo::Misc2, &CFileInfo::Slug, &CFileInfo::ERT,
                                      &CFileInfo::SOT, &CFileInfo::TTL, &CFileInfo::ScriptPath})
        EXPECT_TRUE(loaded.*field == stored.*field);
    EXPECT_EQ(loaded.Position, -5);
    EXPECT_EQ(loaded.BreakSeconds, 123456);
    EXPECT_EQ(loaded.RowType, ROW_SCRIPT);
    // Cume and RecNo are not in the record, so the loaded row keeps its defaults for both.
    EXPECT_TRUE(loaded.Cume.IsEmpty());
    EXPECT_EQ(loaded.RecNo, 0);
}

TEST(RowRecord, TypeOutsideOneToThreeReadsAsAScript)
{
    const struct
    {
        // The number written as the type, and the row type it must load as.
        int stored;
        int loaded;
    } cases[] = {
        {0, ROW_SCRIPT}, {1, ROW_BREAK},  {2, ROW_END_OF_SHOW}, {3, ROW_SEGMENT},
        {4, ROW_SCRIPT}, {7, ROW_SCRIPT}, {-1, ROW_SCRIPT},     {0x7FFFFFFF, ROW_SCRIPT},
    };
    for (const auto& c : cases) {
        CFileInfo stored;
        stored.RowType = c.stored;
        CFileInfo loaded;
        // 99 is no row type, so each case shows that the load sets RowType itself.
        loaded.RowType = 99;
        LoadRecord(loaded, StoreRecord(stored));
        EXPECT_EQ(loaded.RowType, c.loaded) << c.stored;
    }
}

TEST(RowRecord, TruncatedRecordFailsWithTheArchiveException)
{
    CFileInfo stored;
    FillScriptRow(stored);
    const Bytes bytes = StoreRecord(stored);
    // Every prefix shorter than the full record, down to empty, must fail with endOfFile rather
    // than load part of a row.
    for (size_t size = 0; size < bytes.size(); size++) {
        CFileInfo loaded;
        EXPECT_EQ(LoadFailure(loaded, Bytes(bytes.begin(), bytes.begin() + size)),
                  CArchiveException::endOfFile)
            << size;
    }
}

TEST(RowRecord, StringLengthBeyondTheBytesLeftFailsAtOnce)
{
    // Each stated length is larger than the bytes left after it. The last case puts two empty
    // strings first, so the oversized length falls on the third field.
    const Bytes cases[] = {
        {0x05, 'a', 'b'}, // byte length
        {0xFF, 0x00, 0xF0, 'a'}, // word length
        {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a'}, // 4 GB stated in 8 bytes
        {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80},
    };
    for (const Bytes& bytes : cases) {
        CFileInfo loaded;
        EXPECT_EQ(LoadFailure(loaded, bytes), CArchiveException::endOfFile);
    }
}
