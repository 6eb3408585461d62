/*
 * Keeps a show's rows in order and rewrites their derived fields: cumulative times, script page
 * numbers and 1-based positions. Each pass walks the list from head to tail with GetRow, and an
 * end-of-show row stops timing and numbering for itself and every row after it. Timing and
 * numbering end by sending a rebuild message to the window given to SetMessageHWnd. UpdatePosition
 * sends none, so DeleteSelectedScript sends it itself and MoveRows gets it through CalcCummTime.
 * Rows are unlinked in several places, but only DeleteSelectedScript deletes one.
 */
#include "BaseScriptList.h"
#include "RundownTime.h"

BaseScriptList::BaseScriptList() : CObList(10), m_hMsgWnd(nullptr) { }

BaseScriptList::~BaseScriptList() { }

void BaseScriptList::SetMessageHWnd(RundownWindow window) { m_hMsgWnd = window; }

void BaseScriptList::SendGridMessage(long wParam, long lParam)
{
    SendRundownGridMessage(m_hMsgWnd, wParam, lParam);
}

long BaseScriptList::GetTime(const CString& text) const { return CRundownTime::Seconds(text); }

void BaseScriptList::CalcCummTime()
{
    // Wider than long, so a long show adding many TTLs cannot overflow where long is 32 bits.
    long long sum = 0;
    bool afterEndOfShow = false;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        CFileInfo* row = GetRow(pos);
        // The flag is set before the test, so the end-of-show row itself is also cleared.
        if (row->RowType == ROW_END_OF_SHOW)
            afterEndOfShow = true;
        if (afterEndOfShow) {
            row->Cume.Empty();
            row->m_cumeSeconds = -1;
            continue;
        }
        // Breaks and segment rows add their TTL like scripts. A row above the one whose time
        // changed keeps its sum and its text: only the times that moved are formatted.
        sum += row->TTLSeconds();
        // The text is formatted again when the sum moved, or when Cume no longer holds the text
        // last written here.
        if (row->m_cumeSeconds != sum || row->Cume != row->m_cumeWritten) {
            row->Cume = CRundownTime::DayTime(sum);
            row->m_cumeSeconds = sum;
            row->m_cumeWritten = row->Cume;
        }
    }
    SendGridMessage(RUNDOWN_GRID_REBUILD, 0);
}

void BaseScriptList::IntReNum()
{
    // Example: script, break, script gives "1", the break unchanged, then "2"; breaks and segments
    // keep their PageNo.
    long counter = 1;
    bool afterEndOfShow = false;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        CFileInfo* row = GetRow(pos);
        if (row->RowType == ROW_END_OF_SHOW)
            afterEndOfShow = true;
        else if (row->RowType == ROW_SCRIPT) {
            if (afterEndOfShow)
                row->PageNo.Empty();
            else
                row->PageNo.Format("%ld", counter++);
        }
    }
    SendGridMessage(RUNDOWN_GRID_REBUILD, 0);
}

void BaseScriptList::SegReNum()
{
    // The letter is advanced at each break before any script of the new block is numbered. So
    // script, script, break, script gives "A-1", "A-2", "B-1".
    unsigned char letter = 'A';
    long counter = 1;
    bool afterEndOfShow = false;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        CFileInfo* row = GetRow(pos);
        switch (row->RowType) {
        case ROW_BREAK:
            // The next character code, so the letter after "Z" is "[". Code 0 would end
            // the text, so the letters go round to 1 instead.
            if (++letter == 0)
                letter = 1;
            counter = 1;
            break;
        case ROW_END_OF_SHOW:
            afterEndOfShow = true;
            break;
        case ROW_SCRIPT:
            if (afterEndOfShow)
                row->PageNo.Empty();
            else
                row->PageNo.Format("%c-%ld", (char)letter, counter++);
            break;
        default: // segment rows neither number nor change the letter
            break;
        }
    }
    SendGridMessage(RUNDOWN_GRID_REBUILD, 0);
}

void BaseScriptList::UpdatePosition()
{
    // Sends no rebuild message; callers that need the grid redrawn send or cause one.
    long position = 1;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        GetRow(pos)->Position = position++;
}

CFileInfo* BaseScriptList::TakeRow(long CFileInfo::*field, long value)
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        // Kept because GetRow has already moved pos past this row, and RemoveAt needs the row's
        // own place. Only the first match is taken; a later row with the same value stays.
        POSITION at = pos;
        CFileInfo* row = GetRow(pos);
        if (row->*field == value) {
            RemoveAt(at);
            return row;
        }
    }
    return nullptr;
}

void BaseScriptList::DeleteSelectedScript(long recNo)
{
    delete TakeRow(&CFileInfo::RecNo, recNo);
    UpdatePosition();
    SendGridMessage(RUNDOWN_GRID_REBUILD, 0);
}

void BaseScriptList::MoveRows(CDWordArray* positions, long target)
{
    CObList taken(10);
    if (positions != nullptr) {
        for (INT_PTR i = 0; i < positions->GetSize(); i++) {
            // Positions are not renumbered while rows are taken, so each entry still names a row's
            // old place.
            if (CFileInfo* row = TakeRow(&CFileInfo::Position, (long)positions->GetAt(i)))
                taken.AddTail(row);
        }
    }

    POSITION before = nullptr;
    // Finds the first remaining row placed after the target; the taken rows go in front of it, so
    // they follow the target row. Example: rows 1 to 5, positions {2,4}, target 3: 1, 3, 5 remain,
    // and the new order is 1, 3, 2, 4, 5.
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        POSITION at = pos;
        if (GetRow(pos)->Position > target) {
            before = at;
            break;
        }
    }
    for (POSITION pos = taken.GetHeadPosition(); pos != nullptr;) {
        CObject* row = taken.GetNext(pos);
        // No remaining row lies after the target, so the rows go to the tail.
        if (before != nullptr)
            InsertBefore(before, row);
        else
            AddTail(row);
    }
    // The rows now belong to this list; taken only drops its pointers.
    taken.RemoveAll();

    UpdatePosition();
    CalcCummTime();
}

void BaseScriptList::AddEOS()
{
    CFileInfo* row = new CFileInfo;
    row->Slug = "{EndOfShow}";
    row->RowType = ROW_END_OF_SHOW;
    row->Position = 1;
    // A new record number, so the row can be told apart from every other row of this run.
    row->SetRecNo();
    row->ERT = "00:00:00";
    row->SOT = "00:00:00";
    AddHead(row);
}
