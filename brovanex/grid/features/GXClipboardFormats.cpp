/*
 * Writes and reads the two cell-exchange formats: cell text appended to an export string,
 * separated text scanned cell by cell into a callback, and the archived style block. MeasureText
 * is ScanText with a callback that only tracks the largest offsets. ReadStyleBlock does not read
 * the array as one object; it rebuilds it step by step so it can check the class, the count and
 * every entry first. A block that was read successfully is freed with FreeStyleBlock, which
 * deletes each style and then the array.
 */
#include "features/GXClipboardFormats.h"
#include "core/GXStyle.h"

#include <cstring>

void CGXClipboardFormats::AppendCellText(CString& strOut, LPCTSTR pszText, BOOL bEscapes)
{
    if (pszText == nullptr)
        return;
    for (LPCTSTR p = pszText; *p != '\0'; ++p) {
        char ch = *p;
        if (bEscapes) {
            if (ch == '\r')
                strOut += "\\r";
            else if (ch == '\n')
                strOut += "\\n";
            else if (ch == '\t')
                strOut += "\\t";
            else
                strOut += ch;
        } else if (ch == '\r' || ch == '\n') {
            // A CR LF pair is consumed together, so it becomes one blank rather than two; a lone
            // CR or LF also becomes one blank.
            if (ch == '\r' && p[1] == '\n')
                ++p;
            strOut += ' ';
        } else {
            strOut += ch;
        }
    }
}

namespace {
// Reverses the escapes of AppendCellText. Only a backslash followed by r, n or t is converted; any
// other backslash, and a trailing one, is kept as written.
CString Unescape(const CString& strCell)
{
    CString s;
    const int n = strCell.GetLength();
    for (int i = 0; i < n; ++i) {
        char ch = strCell[i];
        if (ch == '\\' && i + 1 < n) {
            char next = strCell[i + 1];
            char put = next == 'r' ? '\r' : next == 'n' ? '\n' : next == 't' ? '\t' : '\0';
            if (put != '\0') {
                s += put;
                ++i;
                continue;
            }
        }
        s += ch;
    }
    return s;
}
} // namespace

DWORD CGXClipboardFormats::ScanText(
    LPCSTR pszText, DWORD dwSize, LPCTSTR pszSeparators, BOOL bEscapes,
    const std::function<BOOL(ROWCOL, ROWCOL, const CString&)>& onCell, DWORD* pdwRead)
{
    // A null or empty separator set falls back to TAB alone.
    const char* pszSep = pszSeparators != nullptr && *pszSeparators != '\0' ? pszSeparators : "\t";
    // Null text is scanned as an empty block, which still reports one empty cell at (0, 0).
    if (pszText == nullptr)
        dwSize = 0;
    DWORD nCells = 0;
    ROWCOL nRow = 0, nCol = 0;
    DWORD i = 0;
    for (;;) {
        DWORD nStart = i;
        while (i < dwSize && pszText[i] != '\0' && pszText[i] != '\r' && pszText[i] != '\n' &&
               std::strchr(pszSep, pszText[i]) == nullptr)
            ++i;
        // The cell is the bytes from nStart up to the stopping character; two adjacent separators
        // give an empty cell.
        CString strCell(pszText != nullptr ? pszText + nStart : "", (int)(i - nStart));
        ++nCells;
        if (pdwRead != nullptr)
            *pdwRead = i;
        // The callback sees the cell before the scan looks at what ended it, so a FALSE return
        // stops the scan with that cell counted.
        if (!onCell(nRow, nCol, bEscapes ? Unescape(strCell) : strCell))
            break;
        if (i >= dwSize || pszText[i] == '\0')
            break;
        if (pszText[i] == '\r' || pszText[i] == '\n') {
            if (pszText[i] == '\r' && i + 1 < dwSize && pszText[i + 1] == '\n')
                ++i;
            ++i;
            // Example: "a\tb\r\n" reports (0,0) "a" and (0,1) "b", then ends after the CR LF, so
            // the result is 2 cells in one row.
            if (i >= dwSize || pszText[i] == '\0')
                break; // a closing line break adds no row
            ++nRow;
            nCol = 0;
        } else {
            ++i;
            ++nCol;
        }
        // The offsets stop short of GX_MAXROWCOL, so row and column numbers built from them cannot
        // overflow.
        if (nRow >= GX_MAXROWCOL || nCol >= GX_MAXROWCOL)
            break;
    }
    return nCells;
}

void CGXClipboardFormats::MeasureText(LPCSTR pszText, DWORD dwSize, LPCTSTR pszSeparators,
                                      ROWCOL& nRows, ROWCOL& nCols)
{
    nRows = 1;
    nCols = 1;
    // Example: "a\tb\r\nc" visits (0,0), (0,1) and (1,0), so nRows = 2 and nCols = 2.
    ScanText(pszText, dwSize, pszSeparators, FALSE, [&](ROWCOL nRow, ROWCOL nCol, const CString&) {
        nRows = std::max(nRows, nRow + 1);
        nCols = std::max(nCols, nCol + 1);
        return TRUE;
    });
}

void CGXClipboardFormats::WriteStyleBlock(CArchive& ar, DWORD nRows, DWORD nCols,
                                          const CObArray& styles)
{
    ar << nRows << nCols;
    // The array goes out as one object, so every entry is written with its class or as null;
    // ReadStyleBlock reads that same layout back piece by piece.
    ar << (const CObject*)&styles;
}

void CGXClipboardFormats::FreeStyleBlock(CObArray* pStyles)
{
    if (pStyles == nullptr)
        return;
    for (INT_PTR i = 0; i < pStyles->GetSize(); ++i)
        delete pStyles->GetAt(i);
    delete pStyles;
}

BOOL CGXClipboardFormats::ReadStyleBlock(CArchive& ar, DWORD& nRows, DWORD& nCols,
                                         CObArray*& pStyles)
{
    pStyles = nullptr;
    CObArray* pArray = nullptr;
    try {
        ar >> nRows >> nCols;
        if (nRows == 0 || nCols == 0 || nRows > nMaxStyleBlockSide || nCols > nMaxStyleBlockSide)
            return FALSE;
        // The array object: a new object of exactly the array class.
        UINT nSchema = 0;
        DWORD dwTag = 0;
        // The class must be exactly CObArray; a derived class or a reference to an earlier object
        // is refused.
        CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CObArray), &nSchema, &dwTag);
        if (pClass != RUNTIME_CLASS(CObArray))
            return FALSE;
        pArray = new CObArray;
        // Registering the array in the archive's object map keeps the object numbering the same as
        // on writing, so the tags of the entries read later line up.
        ar.MapObject(pArray);
        const DWORD_PTR nCount = ar.ReadCount();
        if (nCount != (DWORD_PTR)nRows * nCols)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        // The entry count is checked against the archive before SetSize, so an oversized count
        // cannot cause a large allocation for bytes that are not there.
        ar.EnsureAvailable((ULONGLONG)nCount * 2); // at least a tag per entry
        pArray->SetSize((INT_PTR)nCount);
        for (DWORD_PTR n = 0; n < nCount; ++n) {
            // Each entry is null or a style stored here for the first time; a reference to
            // an earlier object would be owned twice.
            pClass = ar.ReadClass(RUNTIME_CLASS(CGXStyle), &nSchema, &dwTag);
            if (pClass == nullptr) {
                // A null entry comes back as no class with a zero tag. A nonzero tag refers to an
                // already-read object, which the array would own a second time.
                if (dwTag != 0)
                    AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
                continue;
            }
            CObject* pOb = pClass->CreateObject();
            if (pOb == nullptr)
                AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
            pArray->SetAt((INT_PTR)n, pOb);
            ar.MapObject(pOb);
            UINT nSchemaSave = ar.GetObjectSchema();
            // Each style is serialized under the schema stored with its class, and the archive's
            // previous schema is put back afterward.
            ar.SetObjectSchema(nSchema);
            pOb->Serialize(ar);
            ar.SetObjectSchema(nSchemaSave);
        }
    } catch (CException* e) {
        e->Delete();
        FreeStyleBlock(pArray);
        return FALSE;
    }
    pStyles = pArray;
    return TRUE;
}
