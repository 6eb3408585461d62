/*
 * Keeps the per-thread and shared handle-to-object maps that FromHandle, Attach and Detach work
 * through. Permanent entries sit in one table for all threads, each stamped with a rising order
 * number. Temporary wrappers are kept per thread id, together with a list of detached temporaries
 * that are still waiting to be freed. DeleteTemp frees both for the calling thread.
 * PermanentDescendants builds a window subtree from the permanent window entries and each window's
 * parent, without asking the window manager for child lists. m_lock guards every table, and no
 * wrapper is made or destroyed while it is held.
 */
#include "handle_map.h"
#include "thread_state.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace fw {

void* HandleMap::FromHandle(HANDLE h)
{
    // A null handle gets no temporary: callers receive nullptr and nothing is added to any table.
    if (!h)
        return nullptr;
    DWORD thread = GetCurrentThreadId();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto perm = m_permanent.find(h);
        if (perm != m_permanent.end())
            return perm->second.p;
        // operator[] creates this thread's table on first use, so a lookup that misses still
        // leaves an empty entry behind for DeleteTemp to clear.
        Map& temps = m_temporary[thread];
        auto temp = temps.find(h);
        if (temp != temps.end())
            return temp->second;
    }
    // The wrapper is made with m_lock released, so a constructor that reaches this map again does
    // not block. The lock is then taken again to store the new wrapper.
    void* p = m_newTemp(h);
    std::lock_guard<std::mutex> guard(m_lock);
    m_temporary[thread][h] = p;
    return p;
}

void* HandleMap::LookupPermanent(HANDLE h)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_permanent.find(h);
    return it == m_permanent.end() ? nullptr : it->second.p;
}

void* HandleMap::LookupTemporary(HANDLE h)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto threadMap = m_temporary.find(GetCurrentThreadId());
    if (threadMap == m_temporary.end())
        return nullptr;
    auto it = threadMap->second.find(h);
    return it == threadMap->second.end() ? nullptr : it->second;
}

void HandleMap::SetPermanent(HANDLE h, void* p)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Re-attaching a handle replaces its entry and gives it a new order number, so it moves to the
    // end of PermanentEntries.
    m_permanent[h] = Permanent {p, m_nextOrder++};
}

void HandleMap::Detach(HANDLE h, void* p)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto perm = m_permanent.find(h);
    // The entry is removed only if it still belongs to p. A permanent entry that another object
    // took over for the same handle value is left alone.
    if (perm != m_permanent.end() && perm->second.p == p) {
        m_permanent.erase(perm);
        return;
    }
    DWORD thread = GetCurrentThreadId();
    auto threadMap = m_temporary.find(thread);
    if (threadMap != m_temporary.end()) {
        auto temp = threadMap->second.find(h);
        if (temp != threadMap->second.end() && temp->second == p) {
            threadMap->second.erase(temp);
            // The detached temporary is not deleted here, because the caller may be running inside
            // it. It is parked until this thread's next DeleteTemp.
            m_orphans[thread].push_back(p);
        }
    }
}

void HandleMap::DeleteTemp()
{
    // Both tables are swapped out under the lock and freed after it is released, so destructors
    // run without holding m_lock.
    Map doomed;
    std::vector<void*> orphans;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        DWORD thread = GetCurrentThreadId();
        auto threadMap = m_temporary.find(thread);
        if (threadMap != m_temporary.end()) {
            doomed.swap(threadMap->second);
            m_temporary.erase(threadMap);
        }
        auto threadOrphans = m_orphans.find(thread);
        if (threadOrphans != m_orphans.end()) {
            orphans.swap(threadOrphans->second);
            m_orphans.erase(threadOrphans);
        }
    }
    for (auto& entry : doomed)
        m_deleteTemp(entry.second);
    for (void* p : orphans)
        m_deleteTemp(p);
}

std::vector<std::pair<HANDLE, void*>> HandleMap::PermanentEntries()
{
    // Snapshot the entries under the lock, then sort by order number outside it. For example,
    // order numbers 7, 2 and 5 come out as the entries stamped 2, 5, 7.
    std::vector<std::pair<unsigned long long, std::pair<HANDLE, void*>>> ordered;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        ordered.reserve(m_permanent.size());
        for (const auto& entry : m_permanent)
            ordered.push_back({entry.second.order, {entry.first, entry.second.p}});
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<HANDLE, void*>> entries;
    entries.reserve(ordered.size());
    for (const auto& entry : ordered)
        entries.push_back(entry.second);
    return entries;
}

std::vector<HWND> PermanentDescendants(HWND hWnd)
{
    // Each window's subtree parent is found from entries in handle-taking order, so each children
    // list keeps that order.
    std::vector<std::pair<HANDLE, void*>> entries = WindowMap().PermanentEntries();
    std::unordered_set<HWND> permanent;
    for (const auto& entry : entries)
        permanent.insert(static_cast<HWND>(entry.first));
    // Each permanent window below hWnd under its nearest permanent ancestor (or hWnd).
    std::unordered_map<HWND, std::vector<HWND>> children;
    for (const auto& entry : entries) {
        const HWND child = static_cast<HWND>(entry.first);
        if (child == hWnd)
            continue;
        HWND under = nullptr; // the nearest permanent ancestor met on the way up
        // Climb the real parent chain up to hWnd, remembering the first permanent window met. For
        // example, with A as hWnd, C under plain window X, and X under permanent B, C is filed
        // under B. A window whose chain never reaches hWnd is left out.
        for (HWND up = ::GetAncestor(child, GA_PARENT); up != nullptr;
             up = ::GetAncestor(up, GA_PARENT)) {
            if (up == hWnd) {
                children[under != nullptr ? under : hWnd].push_back(child);
                break;
            }
            if (under == nullptr && permanent.count(up) != 0)
                under = up;
        }
    }
    // Depth first from hWnd, each window before the windows below it.
    std::vector<HWND> result;
    // The stack holds pointers into the children vectors. That map is not changed from here on, so
    // those pointers stay valid.
    std::vector<std::pair<const std::vector<HWND>*, size_t>> stack;
    auto top = children.find(hWnd);
    if (top != children.end())
        stack.push_back({&top->second, 0});
    while (!stack.empty()) {
        auto& [list, next] = stack.back();
        if (next == list->size()) {
            stack.pop_back();
            continue;
        }
        // next is advanced before anything is pushed, because push_back may reallocate the stack
        // and invalidate the list and next references.
        const HWND child = (*list)[next++];
        result.push_back(child);
        auto below = children.find(child);
        if (below != children.end())
            stack.push_back({&below->second, 0});
    }
    return result;
}

void DeleteAllTempMaps()
{
    // While any temp-map lock is held on this thread, no temporaries are freed, so pointers handed
    // out by FromHandle stay valid.
    if (CurrentThreadState().nTempMapLock > 0)
        return;
    WindowMap().DeleteTemp();
    DcMap().DeleteTemp();
    GdiMap().DeleteTemp();
    MenuMap().DeleteTemp();
}

ThreadState& CurrentThreadState()
{
    // One state object per thread, made on that thread's first call.
    static thread_local ThreadState state;
    return state;
}

} // namespace fw
