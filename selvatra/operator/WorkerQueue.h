// One worker thread over a queue: the owner queues items from its own thread and the worker
// carries them out in order, sleeping on its work event in between. Used by the caption
// writer and the slide-show control.
#pragma once
#include <windows.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "SelvatraApi.h"

// The thread, its work event and its stop flag; the queue itself is CWorkerQueue's.
class SELVATRA_API CWorkerThread
{
public:
    // With comFailText the thread lives in a single-threaded COM apartment (automation and
    // the components a worker drives need one); a failed initialisation is reported with it.
    explicit CWorkerThread(const char* comFailText = nullptr) : m_comFailText(comFailText) { }
    virtual ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    bool IsRunning() const { return m_hThread != nullptr; }
    // The thread (owned here; null when not running).
    HANDLE Thread() const { return m_hThread; }
    // Set once Stop has begun: checked by the worker between items.
    bool Stopping() const { return m_bStop.load(); }

protected:
    // Makes the work event and starts the thread; false (and nothing running) when either
    // cannot be made.
    bool StartThread();
    // Raises the stop flag, runs beforeWait (say, to cut short an item in progress) and wakes
    // the thread, without waiting for it: the item in progress is the last it carries out.
    void RequestStop(const std::function<void()>& beforeWait);
    // RequestStop, then waits for the thread without a time-out.
    void StopThread(const std::function<void()>& beforeWait);
    void Wake();

    // On the worker (inside its apartment): once when it starts, and once when it ends.
    virtual void Enter() { }
    virtual void Leave() { }
    // On the worker, each time it wakes: carry out what is queued.
    virtual void Drain() = 0;

private:
    static unsigned __stdcall ThreadMain(void* self);
    void Run();

    const char* m_comFailText;
    HANDLE m_evWork = nullptr; // auto-reset; made and closed by the owner's thread
    HANDLE m_hThread = nullptr;
    std::atomic<bool> m_bStop {false}; // raised by Stop, read by the worker
};

// What a worker does besides its items, each on the worker thread; any may be empty.
struct CWorkerHooks
{
    std::function<void()> enter; // before the first item
    std::function<void()> afterBatch; // each time the queue has been emptied
    std::function<void()> leave; // after the last item
};

// A queue of items carried out one by one on the worker thread. A stop drops what is left.
template<class TItem>
class CWorkerQueue : public CWorkerThread
{
public:
    using Handler = std::function<void(TItem&)>;

    using CWorkerThread::CWorkerThread;
    ~CWorkerQueue() override { Stop(); }

    // Starts the thread (false when already running or it cannot start); handle runs on it
    // for each item.
    bool Start(Handler handle, CWorkerHooks hooks = {})
    {
        if (IsRunning())
            return false;
        Clear(); // every run starts afresh
        m_handle = std::move(handle);
        m_hooks = std::move(hooks);
        return StartThread();
    }
    // Appends an item and wakes the thread; ignored when the thread is not running.
    void Queue(TItem item)
    {
        if (!IsRunning())
            return;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_queue.push_back(std::move(item));
        }
        Wake();
    }
    // Stops the thread after the item in progress; see StopThread.
    void Stop(const std::function<void()>& beforeWait = {})
    {
        if (!IsRunning())
            return;
        StopThread(beforeWait);
        Clear();
    }
    // Asks the thread to stop after the item in progress and returns at once; nothing queued
    // starts any more. Stop still waits for it (and frees it) afterwards.
    void AskToStop(const std::function<void()>& beforeWait = {})
    {
        if (IsRunning())
            RequestStop(beforeWait);
    }
    size_t Pending()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_queue.size();
    }
    // The items queued and the one being carried out: 0 once every item queued is done.
    size_t Outstanding()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_queue.size() + (m_bBusy ? 1 : 0);
    }

protected:
    void Enter() override
    {
        if (m_hooks.enter)
            m_hooks.enter();
    }
    void Leave() override
    {
        if (m_hooks.leave)
            m_hooks.leave();
    }
    void Drain() override
    {
        bool any = false;
        TItem item;
        // The stop flag is checked between items: stopping never waits for the queue.
        while (!Stopping() && PopFront(item)) {
            m_handle(item);
            any = true;
            std::lock_guard<std::mutex> guard(m_lock);
            m_bBusy = false;
        }
        if (any && m_hooks.afterBatch)
            m_hooks.afterBatch();
    }

private:
    bool PopFront(TItem& item)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_queue.empty())
            return false;
        item = std::move(m_queue.front());
        m_queue.pop_front();
        m_bBusy = true;
        return true;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_queue.clear();
    }

    // Set by Start before the thread runs; read only by the worker afterwards.
    Handler m_handle;
    CWorkerHooks m_hooks;
    std::mutex m_lock;
    std::deque<TItem> m_queue; // guarded by m_lock (the owner's thread and the worker)
    bool m_bBusy = false; // guarded by m_lock: an item taken from the queue is being carried out
};
