// Figures for a 5,000-row show: numbering, cumulative times, and writing and reading
// its header and row records in memory.
#include <chrono>
#include <cstdio>
#include <functional>

#include "rundown/BaseScriptList.h"
#include "rundown/ColInfo.h"
#include "rundown/FileInfo.h"

namespace {
// Includes the end-of-show row: BuildShow makes 4,999 rows in its loop and adds that row last.
const int RowCount = 5000;

// Deletes each row as it is taken from the list, as the list's owner must.
void FreeRows(BaseScriptList& list)
{
    while (!list.IsEmpty())
        delete (CFileInfo*)list.RemoveHead();
}

// Scripts with a break after every tenth, and the end of show last.
void BuildShow(BaseScriptList& list, CColInfo& header)
{
    for (int i = 0; i < RowCount - 1; i++) {
        CFileInfo* row = new CFileInfo;
        // i % 11 == 10 makes every eleventh row a break (i = 10, 21, …, 4993). That gives 454
        // breaks and 4,545 scripts among the 4,999 rows.
        if (i % 11 == 10) {
            row->RowType = ROW_BREAK;
            row->Slug = "{Break}";
            row->BreakSeconds = 120;
            row->TTL = "00:02:00";
        } else {
            row->RowType = ROW_SCRIPT;
            row->Talent = "Presenter";
            row->Slug.Format("Story number %d", i);
            // Minutes cycle 0–3 and seconds 0–59. TTL adds 20 to ERT's seconds and wraps without
            // carrying, so i = 45 gives ERT 00:01:45 and TTL 00:01:05.
            row->ERT.Format("00:%02d:%02d", i % 4, i % 60);
            row->SOT = "00:00:20";
            row->TTL.Format("00:%02d:%02d", i % 4, (i % 60 + 20) % 60);
            row->ScriptPath.Format("C:\\My Documents\\Marquill\\story%04d.mqd", i);
        }
        row->SetRecNo();
        list.AddTail(row);
    }
    CFileInfo* eos = new CFileInfo;
    eos->RowType = ROW_END_OF_SHOW;
    eos->Slug = "{EndOfShow}";
    eos->SetRecNo();
    list.AddTail(eos);
    // Positions and the header's count are set before timing; reading uses RowCount to know how
    // many row records follow the header.
    list.UpdatePosition();
    header.RowCount = (long)list.GetCount();
}

double MicrosecondsPerRun(int runs, const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; i++)
        work();
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    // The average time of one run, in microseconds.
    return spent.count() / runs;
}
} // namespace

int main()
{
    BaseScriptList list;
    CColInfo header;
    BuildShow(list, header);

    const int runs = 50;
    std::printf("rows: %d\n", RowCount);
    // Each pass runs 50 times over the same list, so every run after the first starts from the
    // previous run's result.
    std::printf("IntReNum:     %10.1f us\n", MicrosecondsPerRun(runs, [&] { list.IntReNum(); }));
    std::printf("SegReNum:     %10.1f us\n", MicrosecondsPerRun(runs, [&] { list.SegReNum(); }));
    std::printf("CalcCummTime: %10.1f us\n",
                MicrosecondsPerRun(runs, [&] { list.CalcCummTime(); }));

    CMemFile stored;
    const double writeUs = MicrosecondsPerRun(runs, [&] {
        // Emptying the memory file first makes every run write from the start, so the final length
        // is the size of one show.
        stored.SetLength(0);
        CArchive ar(&stored, CArchive::store, 4096);
        header.Serialize(ar);
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            list.GetRow(pos)->Serialize(ar);
        // Close flushes the archive's 4096-byte buffer into the file, so the length read
        // afterwards is complete.
        ar.Close();
    });
    const ULONGLONG bytes = stored.GetLength();
    std::printf("write records: %9.1f us (%llu bytes)\n", writeUs, (unsigned long long)bytes);

    const double readUs = MicrosecondsPerRun(runs, [&] {
        stored.SeekToBegin();
        CArchive ar(&stored, CArchive::load, 4096);
        CColInfo loadedHeader;
        loadedHeader.Serialize(ar);
        BaseScriptList loaded;
        for (long i = 0; i < loadedHeader.RowCount; i++) {
            CFileInfo* row = new CFileInfo;
            row->Serialize(ar);
            // Record numbers are not part of the row record, so each loaded row gets a new one as
            // it is added.
            row->SetRecNo();
            loaded.AddTail(row);
        }
        ar.Close();
        // The rows are freed inside the run, so the timing includes deleting them and memory does
        // not grow from run to run.
        FreeRows(loaded);
    });
    std::printf("read records:  %9.1f us\n", readUs);

    FreeRows(list);
    return 0;
}
