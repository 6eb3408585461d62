// What a long run watches in another process: its private bytes, GDI objects, USER objects
// and handles. Where the system's own counters are missing (Wine answers GetGuiResources
// and the handle count with 0 and keeps no private bytes for another process), the GDI
// objects are counted in the process's shared GDI handle table, the USER objects as the
// windows the process owns, the handles in the system's handle list and the memory as the
// committed bytes; each figure says how it was taken.
#pragma once
#include <windows.h>

#include <string>

struct ProcessMeasure
{
    double privateMB = 0;
    long gdiObjects = -1; // -1: could not be read
    long userObjects = -1;
    long handles = -1;
};

class CProcessMeasures
{
public:
    explicit CProcessMeasures(HANDLE process, DWORD processId)
        : m_process(process), m_processId(processId)
    { }
    ProcessMeasure Take() const;
    // How each figure was taken ("system counters", "handle table", ...).
    std::string MemorySource() const { return m_memorySource; }
    std::string GdiSource() const { return m_gdiSource; }
    std::string UserSource() const { return m_userSource; }
    std::string HandleSource() const { return m_handleSource; }

private:
    long CountGdiTableEntries() const;
    long CountSystemHandles() const;
    long CountProcessWindows() const;

    HANDLE m_process;
    DWORD m_processId;
    mutable std::string m_memorySource, m_gdiSource, m_userSource, m_handleSource;
};
