// The safe save: write beside the target, flush, then replace the target in one rename.
#include "fw/safe_save.h"
#include "platform.h"

#include <string>

namespace {

// Removes the temporary file unless the save got as far as renaming it.
class TempFile
{
public:
    TempFile() = default;
    // Runs on every early return from AfxSafeSaveFile and during exception unwinding. The
    // removal's error is dropped because the save has already failed.
    ~TempFile()
    {
        LONG ignored = 0;
        if (!m_path.empty())
            fw::platform::RemoveFile(m_path.c_str(), &ignored);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Handed to CreateFileBeside to be filled in, so the temporary file is owned from the moment
    // it exists.
    std::string& Path() { return m_path; }
    // After the rename the temporary name no longer exists. Clearing it stops the destructor from
    // unlinking that name if another file has taken it since.
    void Release() { m_path.clear(); }

private:
    std::string m_path;
};

// Fills pError only when one is given and returns FALSE. The file name recorded is always the
// target, never the temporary file.
BOOL Fail(CFileException* pError, LPCSTR lpszPath, int cause, LONG lOsError)
{
    if (pError) {
        pError->m_cause = cause;
        pError->m_lOsError = lOsError;
        pError->m_strFileName = lpszPath;
    }
    return FALSE;
}

BOOL FailOs(CFileException* pError, LPCSTR lpszPath, LONG lOsError)
{
    return Fail(pError, lpszPath, CFileException::OsErrorToException(lOsError), lOsError);
}

} // namespace

BOOL AFXAPI AfxSafeSaveFile(LPCSTR lpszPath, const SafeSaveWriter& write, CFileException* pError,
                            fw::Clock* clock)
{
    if (lpszPath == nullptr || *lpszPath == '\0')
        return Fail(pError, lpszPath, CFileException::badPath, -1);
    LONG lOsError = 0;
    if (!fw::platform::CheckSaveTarget(lpszPath, &lOsError))
        return FailOs(pError, lpszPath, lOsError);
    TempFile temp;
    if (!fw::platform::CreateFileBeside(lpszPath, temp.Path(), &lOsError))
        return FailOs(pError, lpszPath, lOsError);

    CFile file;
    CFileException error;
    if (!file.Open(temp.Path().c_str(),
                   CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error))
        return Fail(pError, lpszPath, error.m_cause, error.m_lOsError);
    // Flushing before Close puts the written data on disk before the rename. This way the rename
    // never puts half-written content in place of the target.
    try {
        write(file);
        file.Flush();
        file.Close();
    } catch (CFileException* e) {
        file.Abort();
        BOOL result = Fail(pError, lpszPath, e->m_cause, e->m_lOsError);
        e->Delete();
        return result;
    } catch (CException* e) {
        // An archive or memory failure while writing: the content is incomplete.
        file.Abort();
        e->Delete();
        return Fail(pError, lpszPath, CFileException::generic, -1);
    } catch (...) {
        file.Abort();
        throw;
    }

    if (!fw::platform::ReplaceFileWith(temp.Path().c_str(), lpszPath, clock, &lOsError))
        return FailOs(pError, lpszPath, lOsError);
    // The temporary file is released only after a successful replace.
    temp.Release();
    return TRUE;
}

BOOL AFXAPI AfxSafeSaveFile(LPCSTR lpszPath, const void* lpData, size_t nSize,
                            CFileException* pError, fw::Clock* clock)
{
    return AfxSafeSaveFile(
        lpszPath,
        [&](CFile& file) {
            const char* p = static_cast<const char*>(lpData);
            size_t left = nSize;
            while (left > 0) {
                // Writes in pieces of at most 0x40000000 bytes so that each count fits in a UINT.
                // For example, 2.5 GiB is written as 1 GiB, 1 GiB and 0.5 GiB.
                UINT chunk = left > 0x40000000u ? 0x40000000u : static_cast<UINT>(left);
                file.Write(p, chunk);
                p += chunk;
                left -= chunk;
            }
        },
        pError, clock);
}
