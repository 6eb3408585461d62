// The monitor list, the virtual desktop and the prompter screen.
#include "TXWords.h"

#include <algorithm>
#include <vector>

#include "ScreenChoice.h"

namespace {

// EnumDisplayMonitors calls this once per monitor with the application passed as data; returning
// TRUE keeps the enumeration going.
BOOL CALLBACK MonitorEnumProc(HMONITOR hMonitor, HDC, LPRECT, LPARAM data)
{
    CTXWordsApp* app = reinterpret_cast<CTXWordsApp*>(data);
    if (hMonitor && app)
        app->AddMonitor(hMonitor);
    return TRUE;
}

} // namespace

void CTXWordsApp::EnumMonitors()
{
    // The list is rebuilt from scratch on each call; the virtual desktop starts at 0,0,0,0 and
    // AddMonitor only widens it, so it always contains the origin.
    m_Monitors.clear();
    m_nMonitorCount = ::GetSystemMetrics(SM_CMONITORS);
    m_rcVirtualDesktop = RECT {0, 0, 0, 0};
    if (m_nMonitorCount != 0)
        ::EnumDisplayMonitors(nullptr, nullptr, MonitorEnumProc, (LPARAM)this);
    // With several monitors the mini-screen and windowed prompter settings are switched off; with
    // one monitor or none, dual screen is switched off.
    m_bMultipleMonitors = m_nMonitorCount > 1;
    if (m_bMultipleMonitors) {
        m_bForegroundScreenActive = m_nFGScreenSize = m_bFGRightJustified = 0;
        m_bWindowPrompter = 0;
    } else {
        m_bDualScreen = 0;
    }
}

void CTXWordsApp::AddMonitor(HMONITOR hMonitor)
{
    MONITORINFOEXA info = {};
    info.cbSize = sizeof info;
    // A monitor whose information cannot be read is left out of both the list and the virtual
    // desktop; emplace never replaces an entry already held for the same handle.
    if (!::GetMonitorInfoA(hMonitor, &info))
        return;
    m_Monitors.emplace(hMonitor, info);
    RECT& v = m_rcVirtualDesktop;
    // Example: monitors at 0,0,1920,1080 and -1280,0,0,1024 give a virtual desktop of
    // -1280,0,1920,1080.
    v.left = std::min(v.left, info.rcMonitor.left);
    v.top = std::min(v.top, info.rcMonitor.top);
    v.right = std::max(v.right, info.rcMonitor.right);
    v.bottom = std::max(v.bottom, info.rcMonitor.bottom);
}

RECT CTXWordsApp::GetSavedFrameRect() const
{
    return PlacementRect(m_nAppLeft, m_nAppTop, m_nAppWidth, m_nAppHeight);
}

namespace {
// The list follows the map's order, which is by handle value, not by screen position.
std::vector<ScreenMonitor> MonitorList(const std::map<HMONITOR, MONITORINFOEXA>& monitors)
{
    std::vector<ScreenMonitor> list;
    for (const auto& entry : monitors)
        list.push_back(ScreenMonitor {(uintptr_t)entry.first, entry.second.rcMonitor});
    return list;
}

// The prompter screen for a host, or null with no monitor known.
const ScreenMonitor* PrompterScreen(const std::vector<ScreenMonitor>& list, int monitorCount,
                                    int prompterScreen, const RECT& host, bool sameMonitor)
{
    // The stored screen is a handle value kept in a 32-bit profile entry.
    uintptr_t chosen = 0;
    // Only the low 32 bits are compared, so a handle stored in the 32-bit profile entry still
    // matches; when none matches, or none is stored, chosen stays 0 and ChoosePrompterScreen
    // decides alone.
    for (const ScreenMonitor& m : list)
        if (prompterScreen != 0 && (DWORD)m.handle == (DWORD)prompterScreen)
            chosen = m.handle;
    return ChoosePrompterScreen(list, monitorCount, chosen, host, sameMonitor);
}
} // namespace

BOOL CTXWordsApp::GetPrompterScreenRect(RECT& rect, bool sameMonitor)
{
    const std::vector<ScreenMonitor> list = MonitorList(m_Monitors);
    const ScreenMonitor* screen =
        PrompterScreen(list, m_nMonitorCount, m_nPrompterScreen, GetSavedFrameRect(), sameMonitor);
    if (screen == nullptr)
        return FALSE;
    rect = screen->rect;
    return TRUE;
}

bool CTXWordsApp::GetFullScreenRect(const RECT& host, bool firstMonitorWhenNone, RECT& monitor)
{
    // With firstMonitorWhenNone the choice is made by MonitorOfFrame over the cached list;
    // otherwise the system's nearest monitor is used, and it must also be in the cached map, else
    // the result is false.
    if (firstMonitorWhenNone) {
        const std::vector<ScreenMonitor> list = MonitorList(m_Monitors);
        const ScreenMonitor* m = MonitorOfFrame(list, host);
        if (m == nullptr)
            return false;
        monitor = m->rect;
        return true;
    }
    auto found = m_Monitors.find(::MonitorFromRect(&host, MONITOR_DEFAULTTONEAREST));
    if (found == m_Monitors.end())
        return false;
    monitor = found->second.rcMonitor;
    return true;
}

bool CTXWordsApp::GetWindowPrompterRects(const RECT& host, const RECT& frame, RECT& screen,
                                         RECT& window)
{
    const std::vector<ScreenMonitor> list = MonitorList(m_Monitors);
    // The prompter stays on the host's monitor when it is windowed on a single-monitor system or
    // when the mini-screen is active.
    const bool sameMonitor =
        (m_bWindowPrompter && m_nMonitorCount < 2) || m_bForegroundScreenActive;
    const ScreenMonitor* m =
        PrompterScreen(list, m_nMonitorCount, m_nPrompterScreen, host, sameMonitor);
    if (m == nullptr)
        return false;
    screen = m->rect;
    // With the mini-screen active, the window is a corner of the chosen screen sized by
    // FGScreenSize; otherwise it is the given frame as it stands.
    window = m_bForegroundScreenActive
        ? MiniScreenRect(screen, m_nFGScreenSize, m_bFGRightJustified != 0)
        : frame;
    return true;
}
