// A show file read whole from arbitrary bytes, as the show view opens it: the header, then
// the rows it counts, each prepared as a loaded row and put in the rundown's list with its
// positions, cumulative times and numbering. A file that reads must store and read back
// to the same bytes; one that does not must be refused without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shows/ShowFile.h"
#include "rundown/BaseScriptList.h"

namespace {
std::string Stored(CColInfo& header, const CObList& rows)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, CShowFile::BufferSize);
        CShowFile::Store(ar, header, rows);
        ar.Close();
    }
    std::string bytes((size_t)file.GetLength(), '\0');
    file.SeekToBegin();
    file.Read(&bytes[0], (UINT)bytes.size());
    return bytes;
}

bool ReadBytes(const std::string& bytes, CColInfo& header, CObList& rows)
{
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), (UINT)bytes.size());
    CString error;
    const BOOL read = CShowFile::Read(file, header, rows, error);
    if (!read && error.IsEmpty())
        std::abort(); // a refusal says why
    return read != FALSE;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CColInfo header;
    CObList rows;
    if (!ReadBytes(std::string(reinterpret_cast<const char*>(data), size), header, rows))
        return 0;
    if (rows.GetCount() != header.RowCount)
        std::abort();
    const std::string first = Stored(header, rows);

    BaseScriptList list;
    while (!rows.IsEmpty()) {
        CFileInfo* row = static_cast<CFileInfo*>(rows.RemoveHead());
        CShowFile::PrepareLoadedRow(row);
        list.AddTail(row);
    }
    list.UpdatePosition();
    list.CalcCummTime();
    if (header.UseSegmentNumbering)
        list.SegReNum();
    else
        list.IntReNum();

    // What was read stores and reads back unchanged.
    CColInfo again;
    CObList againRows;
    if (!ReadBytes(first, again, againRows) || Stored(again, againRows) != first)
        std::abort();
    CShowFile::DeleteRows(againRows);
    while (!list.IsEmpty())
        delete static_cast<CFileInfo*>(list.RemoveHead());
    return 0;
}
