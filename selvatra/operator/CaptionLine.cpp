// Closing a caption line after its prompter has gone.
#include "CaptionLine.h"

#include <process.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// The threads closing lines, process-wide (one prompter at a time, but a new one may start
// while the last one's line is still finishing).
struct ClosingLines
{
    std::mutex lock;
    std::vector<HANDLE> threads; // guarded by lock
};

ClosingLines& Closing()
{
    static ClosingLines closing;
    return closing;
}

void FinishLine(CCaptionLine* line)
{
    std::unique_ptr<CCaptionLine> owned(line);
    owned->writer.Stop(); // the thread ends after the line under way
    owned->caption.Close();
}

unsigned __stdcall FinishLineThread(void* line)
{
    FinishLine(static_cast<CCaptionLine*>(line));
    return 0;
}

} // namespace

void CloseCaptionLineLater(std::unique_ptr<CCaptionLine> line)
{
    if (!line)
        return;
    line->writer.AskToStop();
    // Nothing under way can reach an encoder: the thread ends at once.
    if (!line->caption.IsOpen()) {
        FinishLine(line.release());
        return;
    }
    // The rest of the line is paced on the system's clock: the prompter's goes with it.
    line->caption.SetClock(nullptr);
    CCaptionLine* raw = line.release();
    const uintptr_t thread = _beginthreadex(nullptr, 0, FinishLineThread, raw, 0, nullptr);
    if (!thread) {
        FinishLine(raw); // no thread to spare: closed here, as it was before
        return;
    }
    ClosingLines& closing = Closing();
    std::lock_guard<std::mutex> guard(closing.lock);
    // Forget the ones that have finished.
    auto& threads = closing.threads;
    for (auto it = threads.begin(); it != threads.end();) {
        if (WaitForSingleObject(*it, 0) == WAIT_OBJECT_0) {
            CloseHandle(*it);
            it = threads.erase(it);
        } else {
            ++it;
        }
    }
    threads.push_back(reinterpret_cast<HANDLE>(thread));
}

bool WaitForCaptionLinesClosed(DWORD timeoutMs)
{
    ClosingLines& closing = Closing();
    std::lock_guard<std::mutex> guard(closing.lock);
    auto& threads = closing.threads;
    // A few at most: one prompter runs at a time.
    while (!threads.empty()) {
        const DWORD count = (DWORD)std::min<size_t>(threads.size(), MAXIMUM_WAIT_OBJECTS);
        const DWORD waited = WaitForMultipleObjects(count, threads.data(), TRUE, timeoutMs);
        if (waited >= WAIT_OBJECT_0 + count)
            return false;
        for (DWORD i = 0; i < count; ++i)
            CloseHandle(threads[i]);
        threads.erase(threads.begin(), threads.begin() + count);
    }
    return true;
}
