/*
 * Reads and writes a show file. Write builds the whole image in memory through Image and Store,
 * then hands the bytes to AfxSafeSaveFile. Read loads through an archive into local objects and
 * moves them into the caller's header and list only after every row has read.
 */
#include "ShowFile.h"

#include "fw/safe_save.h"
#include "rundown/RundownTime.h"

namespace {
CString ExceptionText(CException* e)
{
    // When GetErrorMessage fails or gives an empty text, the fixed sentence is the reason given.
    char text[512] = {0};
    if (!e->GetErrorMessage(text, sizeof(text)) || text[0] == '\0')
        return "The file is not a show file, or it is damaged.";
    return text;
}
} // namespace

BOOL CShowFile::Write(LPCSTR lpszPath, CColInfo& header, const CObList& rows,
                      CFileException* pError, std::string* pWritten)
{
    const std::string image = Image(header, rows);
    if (!AfxSafeSaveFile(lpszPath, image.data(), image.size(), pError))
        return FALSE;
    if (pWritten != nullptr)
        *pWritten = image;
    return TRUE;
}

std::string CShowFile::Image(CColInfo& header, const CObList& rows)
{
    // The header counts exactly the rows that follow it.
    header.RowCount = (long)rows.GetCount();
    CMemFile file(64 * 1024);
    {
        // The archive is closed inside this block so its buffered bytes reach the memory file
        // before its length is taken.
        CArchive ar(&file, CArchive::store, BufferSize);
        Store(ar, header, rows);
        ar.Close();
    }
    const UINT size = (UINT)file.GetLength();
    std::string image(size, '\0');
    file.SeekToBegin();
    if (size != 0)
        file.Read(&image[0], size);
    return image;
}

void CShowFile::Store(CArchive& ar, CColInfo& header, const CObList& rows)
{
    header.Serialize(ar);
    for (POSITION pos = rows.GetHeadPosition(); pos != nullptr;)
        static_cast<CFileInfo*>(rows.GetNext(pos))->Serialize(ar);
}

BOOL CShowFile::Read(LPCSTR lpszPath, CColInfo& header, CObList& rows, CString& strError)
{
    CFile file;
    CFileException error;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        strError = ExceptionText(&error);
        return FALSE;
    }
    return Read(file, header, rows, strError);
}

BOOL CShowFile::Read(CFile& file, CColInfo& header, CObList& rows, CString& strError)
{
    // Loading into locals leaves the caller's header and rows as they were when the read throws.
    CColInfo loaded;
    CObList loadedRows;
    try {
        CArchive ar(&file, CArchive::load, BufferSize);
        try {
            // The header refuses a row count that the rest of the file cannot hold.
            loaded.Serialize(ar);
            for (long i = 0; i < loaded.RowCount; i++) {
                CFileInfo* row = new CFileInfo;
                // The row joins the list before it is read, so a row whose read throws is freed by
                // DeleteRows along with the others.
                loadedRows.AddTail(row);
                row->Serialize(ar);
            }
            ar.Close();
        } catch (...) {
            ar.Abort();
            throw;
        }
    } catch (CException* e) {
        strError = ExceptionText(e);
        e->Delete();
        DeleteRows(loadedRows);
        return FALSE;
    }
    header = loaded;
    rows.AddTail(&loadedRows);
    loadedRows.RemoveAll();
    return TRUE;
}

void CShowFile::PrepareLoadedRow(CFileInfo* row)
{
    if (row->RowType == ROW_SCRIPT)
        row->TTL = CRundownTime::TotalTime(row->ERT, row->SOT);
    row->SetRecNo();
}

void CShowFile::DeleteRows(CObList& rows)
{
    while (!rows.IsEmpty())
        delete static_cast<CFileInfo*>(rows.RemoveHead());
}
