/*
 * Takes one snapshot of another process's memory, handles, GDI objects and USER objects. Take uses
 * the system's counters first. Whenever a counter reports zero or fails, it counts for itself: the
 * process's entries in the system handle list, the used entries of the GDI handle table read out
 * of the process through its PEB, or the top-level, child and message-only windows whose thread
 * belongs to the process. Each Take records in mutable strings which route it used, so the Source
 * accessors describe the last Take. A fallback that cannot read returns -1.
 */
#include "ProcessMeasures.h"

#include <psapi.h>
#include <winternl.h>

#include <vector>

namespace {

// The 64-bit process environment block's pointer to the GDI handle table.
const size_t kPebGdiTableOffset = 0xF8;
const size_t kGdiTableEntries = 0x10000;

// One entry of the shared GDI handle table: the object, its owner, and a type byte that is
// zero while the entry is free.
struct GdiTableEntry
{
    UINT64 object;
    ULONG owner;
    UCHAR unique;
    UCHAR type;
    UCHAR flags;
    UCHAR padding;
};
static_assert(sizeof(GdiTableEntry) == 16, "the table's entries are 16 bytes");

typedef LONG(NTAPI* QueryProcessFn)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
typedef LONG(NTAPI* QuerySystemFn)(ULONG, PVOID, ULONG, PULONG);

// The system's handle list (information class 16): one entry per open handle of any process.
const ULONG kSystemHandleInformation = 16;
const LONG kInfoLengthMismatch = (LONG)0xC0000004;
struct SystemHandleEntry
{
    ULONG ownerPid;
    BYTE objectType;
    BYTE handleFlags;
    USHORT handleValue;
    PVOID objectPointer;
    ULONG accessMask;
};
struct SystemHandleList
{
    ULONG count;
    // Only one entry is declared; the rest follow it in the buffer, and count says how many there
    // are.
    SystemHandleEntry handles[1];
};

// Looked up by name in the already loaded ntdll; a null result makes the callers return -1.
FARPROC NtFunction(const char* name)
{
    return ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), name);
}

struct WindowCount
{
    DWORD processId;
    long count;
};

// EnumChildWindows also reaches children's children, so this counts every descendant.
BOOL CALLBACK CountChild(HWND window, LPARAM param)
{
    (void)window;
    ++reinterpret_cast<WindowCount*>(param)->count;
    return TRUE;
}

// Windows of other processes are skipped together with their children.
BOOL CALLBACK CountTopLevel(HWND window, LPARAM param)
{
    WindowCount* counted = reinterpret_cast<WindowCount*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == counted->processId) {
        ++counted->count;
        ::EnumChildWindows(window, CountChild, param);
    }
    return TRUE;
}

} // namespace

ProcessMeasure CProcessMeasures::Take() const
{
    ProcessMeasure m;
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof memory;
    // Example: with PrivateUsage 0 and PagefileUsage 52428800, the figure is 50.0 MB and the
    // source is "committed bytes". If the call fails, privateMB stays 0 and the memory source
    // keeps its earlier text.
    if (::GetProcessMemoryInfo(m_process, (PROCESS_MEMORY_COUNTERS*)&memory, sizeof memory)) {
        // Wine leaves the private bytes at 0 for another process; its committed pages are
        // the nearest figure it keeps.
        const SIZE_T bytes = memory.PrivateUsage != 0 ? memory.PrivateUsage
            : memory.PagefileUsage != 0               ? memory.PagefileUsage
                                                      : memory.WorkingSetSize;
        m_memorySource = memory.PrivateUsage != 0 ? "private bytes"
            : memory.PagefileUsage != 0           ? "committed bytes"
                                                  : "working set";
        m.privateMB = double(bytes) / (1024.0 * 1024.0);
    }
    DWORD handles = 0;
    // A zero count is taken as unread, so the handle list is walked instead.
    if (::GetProcessHandleCount(m_process, &handles) && handles != 0) {
        m.handles = (long)handles;
        m_handleSource = "system counter";
    } else {
        m.handles = CountSystemHandles();
        m_handleSource = "entries in the system's handle list";
    }

    // GetGuiResources returns 0 both on failure and when there is nothing to count, so either case
    // leads to the table count.
    const DWORD gdi = ::GetGuiResources(m_process, GR_GDIOBJECTS);
    if (gdi != 0) {
        m.gdiObjects = (long)gdi;
        m_gdiSource = "system counters";
    } else {
        m.gdiObjects = CountGdiTableEntries();
        m_gdiSource = "entries in the process's GDI handle table";
    }
    const DWORD user = ::GetGuiResources(m_process, GR_USEROBJECTS);
    if (user != 0) {
        m.userObjects = (long)user;
        m_userSource = "system counters";
    } else {
        m.userObjects = CountProcessWindows();
        m_userSource = "windows the process owns";
    }
    return m;
}

long CProcessMeasures::CountSystemHandles() const
{
    static const QuerySystemFn query = reinterpret_cast<QuerySystemFn>(
        reinterpret_cast<void*>(NtFunction("NtQuerySystemInformation")));
    if (query == nullptr)
        return -1;
    // The buffer starts at 1 MiB and doubles on each length mismatch: 1, 2, 4 … up to 64 MiB. A
    // mismatch at 64 MiB ends the loop with a nonzero status, and the result is -1.
    std::vector<BYTE> buffer(1 << 20);
    LONG status;
    while ((status = query(kSystemHandleInformation, buffer.data(), (ULONG)buffer.size(),
                           nullptr)) == kInfoLengthMismatch &&
           buffer.size() < (64u << 20))
        buffer.resize(buffer.size() * 2);
    if (status != 0)
        return -1;
    const SystemHandleList* list = reinterpret_cast<const SystemHandleList*>(buffer.data());
    long owned = 0;
    for (ULONG i = 0; i < list->count; ++i)
        if (list->handles[i].ownerPid == m_processId)
            ++owned;
    return owned;
}

long CProcessMeasures::CountGdiTableEntries() const
{
    static const QueryProcessFn query = reinterpret_cast<QueryProcessFn>(
        reinterpret_cast<void*>(NtFunction("NtQueryInformationProcess")));
    if (query == nullptr)
        return -1;
    PROCESS_BASIC_INFORMATION basic = {};
    if (query(m_process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0 ||
        basic.PebBaseAddress == nullptr)
        return -1;
    UINT64 table = 0;
    SIZE_T read = 0;
    // Reads the 8-byte table pointer that sits at the PEB plus the offset; a zero pointer means
    // there is no table to count.
    if (!::ReadProcessMemory(m_process, (const BYTE*)basic.PebBaseAddress + kPebGdiTableOffset,
                             &table, sizeof table, &read) ||
        table == 0)
        return -1;
    // 65536 entries of 16 bytes each, a single 1 MiB read.
    std::vector<GdiTableEntry> entries(kGdiTableEntries);
    if (!::ReadProcessMemory(m_process, (LPCVOID)(UINT_PTR)table, entries.data(),
                             entries.size() * sizeof(GdiTableEntry), &read))
        return -1;
    long used = 0;
    // Only the entries the read copied are counted; an entry is in use when its type byte is
    // nonzero.
    for (size_t i = 0; i < read / sizeof(GdiTableEntry); ++i)
        if (entries[i].type != 0)
            ++used;
    return used;
}

long CProcessMeasures::CountProcessWindows() const
{
    // The count starts at zero and collects top-level windows and their descendants.
    WindowCount counted = {m_processId, 0};
    ::EnumWindows(CountTopLevel, (LPARAM)&counted);
    // Message-only windows (timers' and threads' hidden windows) count too.
    for (HWND window = nullptr;
         (window = ::FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr)) != nullptr;) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == m_processId)
            ++counted.count;
    }
    return counted.count;
}
