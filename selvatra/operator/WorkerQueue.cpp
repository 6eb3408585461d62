// The worker thread under the caption and slide-show queues.
#include "WorkerQueue.h"

#include <objbase.h>
#include <process.h>

#include "EngineMessages.h"
#include "PromptFaults.h"

CWorkerThread::~CWorkerThread()
{
    // The derived queue has stopped the thread; a thread still running here would call a
    // destroyed Drain.
    if (m_evWork)
        CloseHandle(m_evWork);
}

bool CWorkerThread::StartThread()
{
    if (m_hThread)
        return false;
    m_bStop = false;
    // Without its event the worker could never sleep: it would spin on a failing wait.
    m_evWork = PrompterFaultIs(PromptFault::Events) ? nullptr
                                                    : CreateEvent(nullptr, FALSE, FALSE, nullptr);
    if (!m_evWork)
        return false;
    uintptr_t thread = PrompterFaultIs(PromptFault::Threads)
        ? 0
        : _beginthreadex(nullptr, 0, ThreadMain, this, 0, nullptr);
    if (!thread) {
        CloseHandle(m_evWork);
        m_evWork = nullptr;
        return false;
    }
    m_hThread = reinterpret_cast<HANDLE>(thread);
    return true;
}

void CWorkerThread::RequestStop(const std::function<void()>& beforeWait)
{
    if (!m_hThread)
        return;
    m_bStop = true;
    if (beforeWait)
        beforeWait();
    SetThreadPriority(m_hThread, THREAD_PRIORITY_ABOVE_NORMAL);
    SetEvent(m_evWork);
}

void CWorkerThread::StopThread(const std::function<void()>& beforeWait)
{
    if (!m_hThread)
        return;
    RequestStop(beforeWait);
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    CloseHandle(m_evWork);
    m_hThread = nullptr;
    m_evWork = nullptr;
}

void CWorkerThread::Wake()
{
    if (m_evWork)
        SetEvent(m_evWork);
}

unsigned __stdcall CWorkerThread::ThreadMain(void* self)
{
    static_cast<CWorkerThread*>(self)->Run();
    return 0;
}

void CWorkerThread::Run()
{
    HRESULT com = E_FAIL;
    if (m_comFailText) {
        com = PrompterFaultIs(PromptFault::Ole) ? E_FAIL
                                                : CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (FAILED(com))
            ShowEngineMessage(m_comFailText);
    }
    Enter();
    // A wait that fails ends the worker rather than spinning on it.
    while (WaitForSingleObject(m_evWork, INFINITE) == WAIT_OBJECT_0 && !m_bStop)
        Drain();
    Leave();
    if (SUCCEEDED(com))
        CoUninitialize();
}
