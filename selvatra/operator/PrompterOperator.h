// What the prompter window hands to the operator's components: the caption writer, the
// slide-show thread and the clock displays of one prompter window. The window's hooks
// (PromptBaseWnd.cpp, MarquillCmdWnd.cpp) call these; the state is the window's own.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CaptionLine.h"
#include "CaptionNotice.h"
#include "CaptionWriter.h"
#include "ClockWindows.h"
#include "CloseCaption.h"
#include "SelvatraApi.h"
#include "fw/time.h"

class CPromptBaseWnd;
class CPromptParagraph;

// A failure of the caption line, told by the caption thread and shown by the window's. Shared
// with the line, which may outlive the window (CaptionLine.h).
struct CaptionFailure
{
    std::mutex lock;
    std::string text; // guarded by lock
    std::atomic<HWND> window {nullptr}; // told with WM_PROMPTER_CAPTION_NOTICE; null once closed
};

// The operator's parts of one prompter window, owned by the window (m_pOperator) from
// creation to close. Made, used and freed on the user-interface thread; the caption writer's
// thread is the window's caption thread.
struct OperatorParts
{
    // The caption port and thread, handed over when the window closes.
    std::unique_ptr<CCaptionLine> line = std::make_unique<CCaptionLine>();
    bool ownsPowerPoint = false; // this window started the process's slide-show thread
    std::unique_ptr<CCountDownClock> countDown;
    std::unique_ptr<CLtHYDisplay> ltHy;
    std::unique_ptr<CStopWatch> stopWatch;
    CCaptionNotice notice;
    std::shared_ptr<CaptionFailure> failure = std::make_shared<CaptionFailure>();
    // Where displays stood over the text in the last frame (client coordinates).
    std::vector<RECT> displaysOver;
};

// The caption thread, started with the window's other threads (before the port is set up)
// and stopped in their shutdown: returns its handle (owned by the writer), null when it
// cannot start.
SELVATRA_API HANDLE OperatorStartCaptionThread(CPromptBaseWnd* wnd);
// In the threads' shutdown: with the port open, the caption thread is asked to stop after the
// line under way and the close hands it over (OperatorDetach); otherwise it ends here.
SELVATRA_API void OperatorStopCaptionThread(CPromptBaseWnd* wnd);
// The first half of that stop, which returns at once: the caption thread takes no further line
// and ends after the one under way; OperatorStopCaptionThread still follows.
SELVATRA_API void OperatorAskCaptionThreadToStop(CPromptBaseWnd* wnd);
// Set up when the window is created: the caption port (with captions on; opened once an
// earlier prompter's line has closed it) and, for every window type but the second screen,
// the slide-show thread (with slide-show control on).
SELVATRA_API void OperatorAttach(CPromptBaseWnd* wnd);
// On close, after the worker threads: hands the caption line over to finish its line, send
// the encoder's reset and close the port without the window; stops the slide-show thread,
// closes the clocks.
SELVATRA_API void OperatorDetach(CPromptBaseWnd* wnd);

// Shows the caption line's failure that the caption thread posted (WM_PROMPTER_CAPTION_NOTICE).
SELVATRA_API void OperatorShowCaptionNotice(CPromptBaseWnd* wnd);
SELVATRA_API CCaptionNotice* OperatorCaptionNotice(CPromptBaseWnd* wnd);

// The bytes of a caption paragraph (all runs, in the encoder's code page).
SELVATRA_API std::string CaptionText(const CPromptParagraph* paragraph, bool upper);
SELVATRA_API void OperatorQueueCaption(CPromptBaseWnd* wnd, const CPromptParagraph* paragraph);
SELVATRA_API void OperatorQueueInstruction(CPromptBaseWnd* wnd, int code, const std::string& text);

SELVATRA_API void OperatorStartClock(CPromptBaseWnd* wnd, CTimeSpan length, bool showLtHy);
SELVATRA_API void OperatorKillClocks(CPromptBaseWnd* wnd);
// Leaves the countdown clock (with its list) and the break display, where shown over the
// text, out of dc's drawing (the tick draws the frame round them); says whether any is. In
// left, the area of the displays that were shown in the last frame and have closed since
// (empty when none): this frame draws it whole.
SELVATRA_API bool OperatorExcludeDisplays(CPromptBaseWnd* wnd, HDC dc, RECT& left);
SELVATRA_API void OperatorStopWatch(CPromptBaseWnd* wnd, bool start);
// Shows the stopwatch in the pointer margin (made, stopped at 0:00, the first time) and
// repaints it over the margin just drawn; null when the window has no margin for it.
SELVATRA_API CStopWatch* OperatorShowStopWatch(CPromptBaseWnd* wnd);

// For the window's keys and for tests: the displays of a window (null when not shown).
SELVATRA_API CCountDownClock* OperatorCountDown(CPromptBaseWnd* wnd);
SELVATRA_API CLtHYDisplay* OperatorLtHY(CPromptBaseWnd* wnd);
SELVATRA_API CStopWatch* OperatorStopWatchWnd(CPromptBaseWnd* wnd);
SELVATRA_API CCaptionWriter* OperatorCaptionWriter(CPromptBaseWnd* wnd);
