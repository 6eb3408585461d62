// The row list: cumulative times, numbering, positions, deletion, moving rows and the
// end-of-show row.
#include <gtest/gtest.h>

#include "ShowBuilder.h"
#include "rundown/RundownTime.h"

// One text per row, in list order, as read from a single column of a test show.
typedef std::vector<std::string> Texts;

// Each case spells its rows as letters (E is the end-of-show row, B a break) and expects the
// running TTL sum in each row up to the end of show and an empty Cume from it on; in the third
// case 23:00:00 plus 02:00:00 is 90000 seconds, which less a day of 86400 reads 01:00:00.
TEST(ScriptList, CumulativeTimesSumTheTtlsUpToTheEndOfShow)
{
    const struct
    {
        const char* name;
        std::string kinds;
        Texts ttls;
        Texts cumes;
    } cases[] = {
        {"scripts then end of show",
         "SSES",
         {"00:01:30", "00:02:00", "", "00:01:00"},
         {"00:01:30", "00:03:30", "", ""}},
        {"breaks and segments add their TTL",
         "SBGS",
         {"00:01:00", "00:02:00", "00:00:30", "00:00:10"},
         {"00:01:00", "00:03:00", "00:03:30", "00:03:40"}},
        {"wraps at 24 hours", "SS", {"23:00:00", "02:00:00"}, {"23:00:00", "01:00:00"}},
        {"unreadable and empty TTLs add nothing",
         "SSSS",
         {"00:01:00", "xx:yy", "", " "},
         {"00:01:00", "00:01:00", "00:01:00", "00:01:00"}},
        {"show opening with the end of show", "ESB", {"", "00:01:00", "00:02:00"}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        TestShow show(c.kinds, c.ttls);
        // Every Cume starts as "stale", so an expected empty text shows the calculation cleared
        // the row rather than skipping it.
        for (CFileInfo* row : show.Rows())
            row->Cume = "stale";
        show.list.CalcCummTime();
        EXPECT_EQ(show.Column(&CFileInfo::Cume), c.cumes) << c.name;
    }
}

// Re-timing reads only the times that changed and formats only the sums that moved: every
// row must still end with the cumulative time a first calculation of the same rows gives.
TEST(ScriptList, CumulativeTimesFollowEveryChangeAfterAFirstCalculation)
{
    // The fifth row of "SSBSES" is the end of show with an empty TTL, so the sixth row's time must
    // never count.
    const Texts ttls = {"00:01:00", "00:02:00", "00:00:30", "00:03:00", "", "00:01:00"};
    const struct
    {
        const char* name;
        void (*change)(std::vector<CFileInfo*>& rows);
    } cases[] = {
        {"a TTL in the middle", [](std::vector<CFileInfo*>& r) { r[2]->TTL = "00:10:00"; }},
        {"the first TTL emptied", [](std::vector<CFileInfo*>& r) { r[0]->TTL.Empty(); }},
        {"a TTL that no longer reads", [](std::vector<CFileInfo*>& r) { r[3]->TTL = "xx"; }},
        {"a row becomes the end of show",
         [](std::vector<CFileInfo*>& r) { r[2]->RowType = ROW_END_OF_SHOW; }},
        {"the end of show becomes a script",
         [](std::vector<CFileInfo*>& r) { r[4]->RowType = ROW_SCRIPT; }},
        {"a cumulative time overwritten from outside",
         [](std::vector<CFileInfo*>& r) { r[1]->Cume = "stale"; }},
        {"nothing", [](std::vector<CFileInfo*>&) {}},
    };
    for (const auto& c : cases) {
        TestShow show("SSBSES", ttls);
        // The first calculation leaves the sums the second one may reuse; the change comes between
        // the two, so the second must notice it.
        show.list.CalcCummTime();
        std::vector<CFileInfo*> rows = show.Rows();
        c.change(rows);
        show.list.CalcCummTime();

        // The same rows calculated once, from scratch.
        std::string kinds;
        Texts finalTtls;
        for (CFileInfo* row : rows) {
            kinds += row->RowType == ROW_END_OF_SHOW ? 'E' : row->RowType == ROW_BREAK ? 'B' : 'S';
            finalTtls.push_back((LPCTSTR)row->TTL);
        }
        TestShow fresh(kinds, finalTtls);
        fresh.list.CalcCummTime();
        EXPECT_EQ(show.Column(&CFileInfo::Cume), fresh.Column(&CFileInfo::Cume)) << c.name;
    }
}

// Rows the numbering passes over still read keep, the text the test show gives them; a script
// after the end of show gets an empty number.
TEST(ScriptList, IntegerNumberingCountsTheScriptsBeforeTheEndOfShow)
{
    const struct
    {
        std::string kinds;
        Texts numbers;
    } cases[] = {
        {"SBS", {"1", "keep", "2"}},
        {"BSGS", {"keep", "1", "keep", "2"}},
        {"SSES", {"1", "2", "keep", ""}}, // scripts after the end of show lose their number
        {"ESS", {"keep", "", ""}},
    };
    for (const auto& c : cases) {
        TestShow show(c.kinds);
        show.list.IntReNum();
        EXPECT_EQ(show.Column(&CFileInfo::PageNo), c.numbers) << c.kinds;
    }
}

// Rows that keep their number, then one script numbered as given.
static Texts KeptThen(size_t kept, const char* last)
{
    Texts numbers(kept, "keep");
    numbers.push_back(last);
    return numbers;
}

// Each break moves the letter on by one and restarts the count, and a show opening with a break
// has already moved past A; after 25 breaks the letter has moved 25 times from A to Z.
TEST(ScriptList, SegmentNumbersTakeALetterPerBreakAndCountTheScriptsAfterIt)
{
    const struct
    {
        std::string kinds;
        Texts numbers;
    } cases[] = {
        {"SSBSES", {"A-1", "A-2", "keep", "B-1", "keep", ""}},
        {"BSS", {"keep", "B-1", "B-2"}}, // a show opening with a break starts at B
        {"SGSBBS", {"A-1", "keep", "A-2", "keep", "keep", "C-1"}},
        {std::string(25, 'B') + "S", KeptThen(25, "Z-1")},
        {std::string(26, 'B') + "S", KeptThen(26, "[-1")}, // the character after Z
    };
    for (const auto& c : cases) {
        TestShow show(c.kinds);
        show.list.SegReNum();
        EXPECT_EQ(show.Column(&CFileInfo::PageNo), c.numbers) << c.kinds;
    }
}

TEST(ScriptList, UpdatePositionNumbersTheRowsInListOrder)
{
    TestShow show("SBSE");
    // Positions start far from their expected values so the result shows every row was numbered
    // again.
    for (CFileInfo* row : show.Rows())
        row->Position = 65000;
    show.list.UpdatePosition();
    EXPECT_EQ(show.Positions(), (std::vector<long> {1, 2, 3, 4}));
}

// The target is the position after which the taken rows go: 0 puts them first, a target past the
// last row puts them last, a position no row has takes nothing, and a repeated position moves its
// row once.
TEST(ScriptList, MovedRowsGoAfterTheTargetAndTheShowIsRenumberedAndRetimed)
{
    const struct
    {
        std::vector<DWORD> positions;
        long target;
        Texts order;
    } cases[] = {
        {{2, 3}, 0, {"S2", "S3", "S1", "S4", "S5"}},
        {{2, 3}, 99, {"S1", "S4", "S5", "S2", "S3"}},
        {{4, 5}, 1, {"S1", "S4", "S5", "S2", "S3"}}, // rows 4 and 5 dragged onto row 2
        {{1}, 3, {"S2", "S3", "S1", "S4", "S5"}},
        {{3, 1}, 5, {"S2", "S4", "S5", "S3", "S1"}}, // taken rows keep the array's order
        {{9}, 0, {"S1", "S2", "S3", "S4", "S5"}}, // no row at that position
        {{2, 2}, 0, {"S2", "S1", "S3", "S4", "S5"}},
        {{}, 2, {"S1", "S2", "S3", "S4", "S5"}},
    };
    for (const auto& c : cases) {
        TestShow show("SSSSS", {"00:00:10", "00:00:20", "00:00:30", "00:00:40", "00:00:50"});
        CDWordArray positions;
        for (DWORD p : c.positions)
            positions.Add(p);
        show.list.MoveRows(&positions, c.target);
        EXPECT_EQ(show.Column(&CFileInfo::Slug), c.order) << "target " << c.target;
        EXPECT_EQ(show.Positions(), (std::vector<long> {1, 2, 3, 4, 5}));
        // Cumulative times follow the new order.
        long expectedSeconds = 0;
        for (CFileInfo* row : show.Rows()) {
            expectedSeconds += CRundownTime::Seconds(row->TTL);
            EXPECT_STREQ((LPCSTR)row->Cume, (LPCSTR)CRundownTime::DayTime(expectedSeconds));
        }
    }
}

TEST(ScriptList, MoveRowsPlacesANewRowAfterTheTarget)
{
    const struct
    {
        long target;
        Texts order;
    } cases[] = {
        {0, {"S4", "S1", "S2", "E3"}},
        {2, {"S1", "S2", "S4", "E3"}},
        {65000, {"S1", "S2", "E3", "S4"}},
    };
    for (const auto& c : cases) {
        TestShow show("SSE");
        // The new row is marked as unplaced and found by that mark; a target of 65000 lies past
        // every row, so it goes behind the end of show.
        show.Add('S')->Position = ROW_POSITION_UNPLACED;
        CDWordArray positions;
        positions.Add(ROW_POSITION_UNPLACED);
        show.list.MoveRows(&positions, c.target);
        EXPECT_EQ(show.Column(&CFileInfo::Slug), c.order) << c.target;
    }
}

TEST(ScriptList, DeleteSelectedScriptDeletesTheRowAndRenumbers)
{
    TestShow show("SBSE");
    // CountedRow::Alive counts rows not yet destroyed, so a drop of one shows the deleted row was
    // freed as well as unlinked.
    const int alive = CountedRow::Alive;
    const long recNo = show.Rows()[1]->RecNo;

    show.list.DeleteSelectedScript(recNo);
    EXPECT_EQ(CountedRow::Alive, alive - 1);
    EXPECT_EQ(show.Column(&CFileInfo::Slug), (Texts {"S1", "S3", "E4"}));
    EXPECT_EQ(show.Positions(), (std::vector<long> {1, 2, 3}));

    // An unknown record number deletes nothing but still renumbers.
    show.Rows()[0]->Position = 7;
    show.list.DeleteSelectedScript(recNo);
    EXPECT_EQ(CountedRow::Alive, alive - 1);
    EXPECT_EQ(show.Positions(), (std::vector<long> {1, 2, 3}));
}

TEST(ScriptList, DestroyingTheListLeavesTheRowsToTheirOwner)
{
    // The list going out of scope must leave its row alive; the test then deletes it and the count
    // returns to where it began.
    const int alive = CountedRow::Alive;
    CountedRow* row = new CountedRow;
    {
        BaseScriptList list;
        list.AddTail(row);
    }
    EXPECT_EQ(CountedRow::Alive, alive + 1);
    delete (CFileInfo*)row;
    EXPECT_EQ(CountedRow::Alive, alive);
}

TEST(ScriptList, AddEOSPutsANewEndOfShowRowFirst)
{
    TestShow show;
    // AddEOS takes the next record number from the shared counter and advances it.
    const long before = CFileInfo::g_RecNo;
    show.list.AddEOS();
    ASSERT_EQ(show.list.GetCount(), 1);
    CFileInfo* eos = show.Rows()[0];
    EXPECT_STREQ((LPCSTR)eos->Slug, "{EndOfShow}");
    EXPECT_EQ(eos->RowType, ROW_END_OF_SHOW);
    EXPECT_EQ(eos->Position, 1);
    EXPECT_EQ(eos->RecNo, before + 1);
    EXPECT_EQ(CFileInfo::g_RecNo, before + 1);
    EXPECT_STREQ((LPCSTR)eos->ERT, "00:00:00");
    EXPECT_STREQ((LPCSTR)eos->SOT, "00:00:00");
    EXPECT_TRUE(eos->PageNo.IsEmpty() && eos->TTL.IsEmpty() && eos->ScriptPath.IsEmpty());

    show.Add('S');
    show.list.AddEOS();
    EXPECT_EQ(show.Column(&CFileInfo::Slug), (Texts {"{EndOfShow}", "{EndOfShow}", "S2"}));
    // The script added between the two calls took before + 2, so the second end-of-show row takes
    // before + 3.
    EXPECT_EQ(show.Rows()[0]->RecNo, before + 3); // record numbers are never reused
}
