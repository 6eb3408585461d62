// The native build's side of the platform seam: POSIX files, stderr for messages and
// no resources.
#include "../platform.h"
#include "fw/exceptions.h"
#include "fw/file.h"
#include "fw/string.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

namespace fw::platform {

// The message box's style argument is ignored; the text and a newline go to standard error,
// nothing waits for the user, and the caller always gets 1.
int ShowErrorMessage(LPCSTR lpszText, UINT)
{
    std::fprintf(stderr, "%s\n", lpszText);
    return 1; // IDOK
}

bool OpenFile(LPCSTR lpszFileName, UINT nOpenFlags, UINT_PTR* phFile, LONG* pOsError)
{
    int flags = 0;
    // The low two bits select the access mode: modeRead gives O_RDONLY, modeWrite gives O_WRONLY,
    // and any other value of the two bits gives O_RDWR.
    switch (nOpenFlags & 3) {
    case CFile::modeRead:
        flags = O_RDONLY;
        break;
    case CFile::modeWrite:
        flags = O_WRONLY;
        break;
    default:
        flags = O_RDWR;
        break;
    }
    // modeCreate truncates an existing file unless modeNoTruncate is also set. Without modeCreate,
    // opening a missing file fails, and the error is reported through *pOsError.
    if (nOpenFlags & CFile::modeCreate) {
        flags |= O_CREAT;
        if (!(nOpenFlags & CFile::modeNoTruncate))
            flags |= O_TRUNC;
    }
    // O_CLOEXEC stops the descriptor from being inherited by programs started with exec.
    flags |= O_CLOEXEC;
    // The 0666 mode is reduced by the process umask, so with a umask of 022 a new file gets 0644.
    int fd = ::open(lpszFileName, flags, 0666);
    if (fd < 0) {
        *pOsError = errno;
        return false;
    }
    // open can succeed on a directory, so a directory is caught here and reported as EACCES, which
    // FileErrorCause turns into accessDenied. If fstat itself fails, the descriptor is still
    // returned.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        *pOsError = EACCES;
        return false;
    }
    *phFile = (UINT_PTR)fd;
    return true;
}

bool CloseFile(UINT_PTR hFile, LONG* pOsError)
{
    if (::close((int)hFile) != 0) {
        *pOsError = errno;
        return false;
    }
    return true;
}

bool ReadFile(UINT_PTR hFile, void* lpBuf, UINT nCount, UINT* pnRead, LONG* pOsError)
{
    UINT nTotal = 0;
    // Reads until nCount bytes have arrived or the end of the file is reached, and retries reads
    // cut short by a signal (EINTR). For example, asking for 100 bytes with 40 left gives *pnRead
    // = 40 and true.
    while (nTotal < nCount) {
        ssize_t n = ::read((int)hFile, static_cast<char*>(lpBuf) + nTotal, nCount - nTotal);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *pOsError = errno;
            return false;
        }
        // A zero-byte read means end of file, so the loop stops with the bytes gathered so far.
        if (n == 0)
            break;
        nTotal += (UINT)n;
    }
    *pnRead = nTotal;
    return true;
}

bool WriteFile(UINT_PTR hFile, const void* lpBuf, UINT nCount, LONG* pOsError)
{
    UINT nTotal = 0;
    // Partial writes are continued from where they stopped, and EINTR is retried. True therefore
    // means every one of the nCount bytes was handed to the system.
    while (nTotal < nCount) {
        ssize_t n = ::write((int)hFile, static_cast<const char*>(lpBuf) + nTotal, nCount - nTotal);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *pOsError = errno;
            return false;
        }
        nTotal += (UINT)n;
    }
    return true;
}

bool SeekFile(UINT_PTR hFile, int64_t lOff, UINT nFrom, uint64_t* pNewPos, LONG* pOsError)
{
    // Any nFrom other than begin or current is treated as seeking from the end.
    int whence = nFrom == CFile::begin ? SEEK_SET : nFrom == CFile::current ? SEEK_CUR : SEEK_END;
    off_t pos = ::lseek((int)hFile, (off_t)lOff, whence);
    if (pos < 0) {
        *pOsError = errno;
        return false;
    }
    *pNewPos = (uint64_t)pos;
    return true;
}

bool FileLength(UINT_PTR hFile, uint64_t* pLength, LONG* pOsError)
{
    // The length comes from st_size, so the file position is not moved.
    struct stat st;
    if (::fstat((int)hFile, &st) != 0) {
        *pOsError = errno;
        return false;
    }
    *pLength = (uint64_t)st.st_size;
    return true;
}

bool SetFileLength(UINT_PTR hFile, uint64_t nLength, LONG* pOsError)
{
    // ftruncate both shortens and lengthens the file; bytes added by lengthening read back as
    // zeros.
    if (::ftruncate((int)hFile, (off_t)nLength) != 0) {
        *pOsError = errno;
        return false;
    }
    return true;
}

bool FlushFile(UINT_PTR hFile, LONG* pOsError)
{
    // EINVAL from fsync means the descriptor cannot be synced, as with a pipe, and is treated as
    // success.
    if (::fsync((int)hFile) != 0 && errno != EINVAL) {
        *pOsError = errno;
        return false;
    }
    return true;
}

bool RenameFile(LPCSTR lpszOldName, LPCSTR lpszNewName, LONG* pOsError)
{
    if (std::rename(lpszOldName, lpszNewName) != 0) {
        *pOsError = errno;
        return false;
    }
    return true;
}

bool RemoveFile(LPCSTR lpszFileName, LONG* pOsError)
{
    if (::unlink(lpszFileName) != 0) {
        *pOsError = errno;
        return false;
    }
    return true;
}

bool CheckSaveTarget(LPCSTR lpszTarget, LONG* pOsError)
{
    struct stat st;
    // Any stat failure, not only a missing file, is let through as a new file.
    if (::stat(lpszTarget, &st) != 0)
        return true; // a new file
    if (S_ISDIR(st.st_mode)) {
        *pOsError = EISDIR;
        return false;
    }
    // Judged by the mode bits, not by access(): a read-only file stays so even for root.
    if ((st.st_mode & S_IWUSR) == 0) {
        *pOsError = EACCES;
        return false;
    }
    return true;
}

bool CreateFileBeside(LPCSTR lpszTarget, std::string& strCreated, LONG* pOsError)
{
    // The counter is shared by the whole process and atomic, so threads draw different names, and
    // the process id keeps processes apart. In process 4242, target "a.txt" first tries
    // "a.txt.~4242-0", then "a.txt.~4242-1".
    static std::atomic<unsigned> s_counter {0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = std::string(lpszTarget) + ".~" + std::to_string(::getpid()) + "-" +
            std::to_string(s_counter++);
        // Created as an ordinary new file would be (0666 less the umask).
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            strCreated = name;
            return true;
        }
        if (errno != EEXIST) {
            *pOsError = errno;
            return false;
        }
    }
    *pOsError = EEXIST;
    return false;
}

// A rename goes ahead over a file another program has open: nothing to wait for.
bool ReplaceFileWith(LPCSTR lpszSource, LPCSTR lpszTarget, fw::Clock* /*clock*/, LONG* pOsError)
{
    struct stat st;
    // The target's permission bits, including setuid, setgid and sticky (07777), are copied onto
    // the new file before the rename, so a 0600 target stays 0600. A new target keeps the
    // temporary file's umask-based mode.
    if (::stat(lpszTarget, &st) == 0)
        ::chmod(lpszSource, st.st_mode & 07777);
    // On one file system the rename swaps the name in a single step, so readers see either the old
    // content or the new.
    if (std::rename(lpszSource, lpszTarget) != 0) {
        *pOsError = errno;
        return false;
    }
    return true;
}

int FileErrorCause(LONG lOsError)
{
    // Translates errno values into file-exception causes: 0 means none, EBUSY becomes
    // sharingViolation, and any code not listed becomes generic.
    switch (lOsError) {
    case 0:
        return CFileException::none;
    case ENOENT:
        return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return CFileException::badPath;
    case EMFILE:
    case ENFILE:
        return CFileException::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return CFileException::accessDenied;
    case EBADF:
        return CFileException::invalidFile;
    case EBUSY:
        return CFileException::sharingViolation;
    case ESPIPE:
    case EINVAL:
        return CFileException::badSeek;
    case EIO:
        return CFileException::hardIO;
    case ENOSPC:
    case EFBIG:
        return CFileException::diskFull;
    default:
        return CFileException::generic;
    }
}

bool LocalTime(int64_t t, struct tm* ptm)
{
    time_t tt = (time_t)t;
    // localtime_r fills the caller's struct instead of a shared static one; it returns false when
    // the time cannot be represented.
    return localtime_r(&tt, ptm) != nullptr;
}

bool GmTime(int64_t t, struct tm* ptm)
{
    time_t tt = (time_t)t;
    return gmtime_r(&tt, ptm) != nullptr;
}

// mktime normalises out-of-range fields and fills in the weekday and the day of the year, so *ptm
// is changed. It returns -1 when the time cannot be represented.
int64_t MakeLocalTime(struct tm* ptm) { return (int64_t)mktime(ptm); }

} // namespace fw::platform

BOOL AFXAPI AfxLoadResourceString(UINT, CString&)
{
    // Every id fails. As a result, CString's resource-id constructor gives an empty string, and
    // Format(UINT) formats an empty pattern and gives an empty result.
    return FALSE; // the native build carries no resources
}
