// The operator's components of one prompter window.
#include "PrompterOperator.h"

#include <algorithm>
#include <memory>

#include "CaptionWriter.h"
#include "ClockTime.h"
#include "ClockWindows.h"
#include "CloseCaption.h"
#include "PowerPointCtl.h"
#include "PromptBaseWnd.h"
#include "PromptModel.h"

namespace {

const int kClockId = 1001;
const int kMirroredClockId = 1002;
const int kStopWatchId = 1003;
// How long a new prompter waits for the last one's caption line to finish and let go of the
// port: one line at a slow encoder's pace.
const DWORD kLineClosingWaitMs = 10000;

OperatorParts* Parts(const CPromptBaseWnd* wnd) { return wnd->m_pOperator.get(); }

std::string Text(const CString& s) { return std::string((LPCSTR)s, (size_t)s.GetLength()); }

// The clock's size: the font's character (its average width, its height without the line's
// leading or spacing) scaled from the layout screen to the window.
SIZE ClockCharSize(CPromptBaseWnd* wnd)
{
    RECT client;
    ::GetClientRect(wnd->m_hWnd, &client);
    int layoutW = wnd->m_nLayoutWidth > 0 ? wnd->m_nLayoutWidth : 1;
    int layoutH = wnd->m_nLayoutHeight > 0 ? wnd->m_nLayoutHeight : 1;
    int aveW = wnd->m_nAveCharWidth > 0 ? wnd->m_nAveCharWidth : 16;
    int charH = wnd->m_nCharHeight > 0 ? wnd->m_nCharHeight : 32;
    SIZE size = {MulDiv(client.right, aveW, layoutW), MulDiv(client.bottom, charH, layoutH)};
    if (size.cx < 4)
        size.cx = 4;
    if (size.cy < 8)
        size.cy = 8;
    return size;
}

} // namespace

void CPromptBaseWnd::SetCCMap(std::list<std::pair<char, char>>* pairs)
{
    m_ccMap.m_bActive = 1;
    if (pairs)
        m_ccMap.Set(*pairs);
}

HANDLE OperatorStartCaptionThread(CPromptBaseWnd* wnd)
{
    if (!wnd->m_pOperator)
        wnd->m_pOperator.reset(new OperatorParts);
    CCaptionLine* line = wnd->m_pOperator->line.get();
    if (!line)
        return nullptr; // handed over already: the window has closed
    line->caption.SetClock(wnd->m_pClock);
    // Until the port is open (OperatorAttach) nothing is queued: the thread sleeps.
    if (!line->writer.IsRunning() && !line->writer.Start(&line->caption))
        return nullptr;
    return line->writer.Thread();
}

void OperatorStopCaptionThread(CPromptBaseWnd* wnd)
{
    OperatorParts* parts = Parts(wnd);
    if (!parts || !parts->line)
        return;
    if (parts->line->caption.IsOpen())
        parts->line->writer.AskToStop();
    else
        parts->line->writer.Stop();
}

void OperatorAskCaptionThreadToStop(CPromptBaseWnd* wnd)
{
    OperatorParts* parts = Parts(wnd);
    if (parts && parts->line)
        parts->line->writer.AskToStop();
}

void OperatorAttach(CPromptBaseWnd* wnd)
{
    if (!wnd->m_pOperator)
        wnd->m_pOperator.reset(new OperatorParts);
    OperatorParts* parts = wnd->m_pOperator.get();
    if (wnd->m_bCaptionOn && parts->line) {
        CCloseCaption& c = parts->line->caption;
        c.SetPort(Text(wnd->m_strCCPort));
        c.SetBaud(Text(wnd->m_strCCBaud));
        c.SetData(Text(wnd->m_strCCData));
        c.SetParity(Text(wnd->m_strCCParity));
        c.SetStop(Text(wnd->m_strCCStop));
        c.SetBOL(Text(wnd->m_strCCBOL));
        c.SetEOL(Text(wnd->m_strCCEOL));
        c.SetInit(Text(wnd->m_strCCInit));
        c.SetReset(Text(wnd->m_strCCReset));
        c.SetLineLength(wnd->m_nCCLineLength);
        c.SetFlow(Text(wnd->m_strCCFlow));
        if (wnd->m_ccMap.m_bActive)
            c.SetMap(wnd->m_ccMap);
        // A failing line is told to the window's thread, which shows it over the prompter
        // without taking the keys; the caption thread goes on. After the close nobody is told.
        std::shared_ptr<CaptionFailure> failure = parts->failure;
        failure->window = wnd->m_hWnd;
        c.SetNotice([failure](const std::string& text) {
            {
                std::lock_guard<std::mutex> guard(failure->lock);
                failure->text = text;
            }
            if (HWND window = failure->window.load())
                ::PostMessage(window, WM_PROMPTER_CAPTION_NOTICE, 0, 0);
        });
        // The last prompter's line may still be finishing its line on the same port.
        WaitForCaptionLinesClosed(kLineClosingWaitMs);
        // A port that cannot be opened is reported and the prompter runs without captions.
        if (!c.Setup())
            wnd->m_bCaptionOn = 0;
    }
    if (wnd->m_bPowerPointOn && wnd->m_nWinType != WINTYPE_SECOND &&
        !CPowerPointThread::IsRunning())
        parts->ownsPowerPoint = CPowerPointThread::Start(wnd->m_hWnd);
}

void OperatorDetach(CPromptBaseWnd* wnd)
{
    std::unique_ptr<OperatorParts> parts = std::move(wnd->m_pOperator);
    if (!parts)
        return;
    parts->failure->window = nullptr;
    CloseCaptionLineLater(std::move(parts->line));
    parts->notice.Destroy();
    if (parts->ownsPowerPoint)
        CPowerPointThread::Stop();
    // The displays are child windows of this thread: destroyed here, on it.
    parts->countDown.reset();
    parts->ltHy.reset();
    parts->stopWatch.reset();
}

void OperatorShowCaptionNotice(CPromptBaseWnd* wnd)
{
    OperatorParts* parts = Parts(wnd);
    if (!parts || !wnd->m_hWnd)
        return;
    std::string text;
    {
        std::lock_guard<std::mutex> guard(parts->failure->lock);
        text.swap(parts->failure->text);
    }
    if (!text.empty())
        parts->notice.Show(
            wnd->m_hWnd, text + "Closed captions are not reaching the encoder; prompting goes on.");
}

CCaptionNotice* OperatorCaptionNotice(CPromptBaseWnd* wnd)
{
    OperatorParts* parts = Parts(wnd);
    return parts ? &parts->notice : nullptr;
}

std::string CaptionText(const CPromptParagraph* paragraph, bool upper)
{
    std::wstring wide;
    if (!paragraph)
        return std::string();
    for (POSITION pos = paragraph->m_lstText.GetHeadPosition(); pos;) {
        const prmptFormatedText* run = paragraph->m_lstText.GetNext(pos);
        if (run && run->m_pText)
            wide += run->m_pText;
    }
    return CaptionEncoderText(wide, upper);
}

void OperatorQueueCaption(CPromptBaseWnd* wnd, const CPromptParagraph* paragraph)
{
    OperatorParts* parts = Parts(wnd);
    if (!parts || !parts->line || !wnd->m_bCaptionOn || !parts->line->caption.IsOpen() ||
        !parts->line->writer.IsRunning())
        return;
    std::string text = CaptionText(paragraph, wnd->m_bCaptionUpper != 0);
    if (!text.empty())
        parts->line->writer.Queue(CCPair(text, wnd->m_nCCPacing, wnd->m_nCCWPMPacing));
}

void OperatorQueueInstruction(CPromptBaseWnd* wnd, int code, const std::string& text)
{
    if (!wnd->m_bPowerPointOn || wnd->m_nWinType == WINTYPE_SECOND)
        return;
    CPowerPointThread::Queue(PPCommand(code, text));
}

void OperatorStartClock(CPromptBaseWnd* wnd, CTimeSpan length, bool showLtHy)
{
    OperatorParts* parts = Parts(wnd);
    if (!parts || !wnd->m_hWnd)
        return;
    OperatorKillClocks(wnd);
    RECT client;
    ::GetClientRect(wnd->m_hWnd, &client);
    SIZE ch = ClockCharSize(wnd);
    const bool mirror = wnd->m_bMirrorImage != 0;
    RECT rect = {0, 0, 5 * ch.cx, ch.cy};
    if (mirror)
        OffsetRect(&rect, client.right - rect.right, 0);
    parts->countDown.reset(new CCountDownClock);
    parts->countDown->SetClock(wnd->m_pClock);
    parts->countDown->Start(wnd->m_hWnd, rect, mirror ? kMirroredClockId : kClockId, mirror, length,
                            wnd->m_bAutoContinue != 0, wnd->m_hWnd);
    // Its area is the next frame's to draw once it closes, even when no frame left it out.
    parts->displaysOver.push_back(rect);
    if (showLtHy) {
        parts->ltHy.reset(new CLtHYDisplay);
        parts->ltHy->SetClock(wnd->m_pClock);
        RECT lt = {0, 0, 10 * ch.cx, ch.cy};
        if (!mirror)
            OffsetRect(&lt, client.right - lt.right, 0);
        if (parts->ltHy->Create(wnd->m_hWnd, lt, kMirroredClockId, mirror)) {
            parts->ltHy->SetBreak("Lt " + FormatTime(length, false), length);
            parts->ltHy->StartTicking();
        }
    }
}

void OperatorKillClocks(CPromptBaseWnd* wnd)
{
    OperatorParts* parts = Parts(wnd);
    if (!parts)
        return;
    parts->countDown.reset();
    parts->ltHy.reset();
}

bool OperatorExcludeDisplays(CPromptBaseWnd* wnd, HDC dc, RECT& left)
{
    SetRectEmpty(&left);
    OperatorParts* parts = Parts(wnd);
    if (!parts)
        return false;
    std::vector<RECT> over;
    auto exclude = [&](HWND display) {
        if (!display || !::IsWindowVisible(display))
            return;
        RECT rc;
        ::GetWindowRect(display, &rc);
        ::MapWindowPoints(nullptr, wnd->m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        ::ExcludeClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
        over.push_back(rc);
    };
    if (parts->countDown && parts->countDown->IsShown()) {
        exclude(parts->countDown->GetSafeHwnd());
        exclude(parts->countDown->m_listWnd.GetSafeHwnd());
    }
    if (parts->ltHy && parts->ltHy->IsShown())
        exclude(parts->ltHy->GetSafeHwnd());
    // However a display closed (its time out, a key, the next break's), its area is the
    // frame's again from now on.
    for (const RECT& was : parts->displaysOver) {
        const bool still = std::any_of(over.begin(), over.end(),
                                       [&](const RECT& rc) { return EqualRect(&rc, &was); });
        if (!still)
            UnionRect(&left, &left, &was);
    }
    parts->displaysOver = std::move(over);
    return !parts->displaysOver.empty();
}

void OperatorStopWatch(CPromptBaseWnd* wnd, bool start)
{
    OperatorParts* parts = Parts(wnd);
    if (!parts || !wnd->m_hWnd)
        return;
    if (!start) {
        if (parts->stopWatch)
            parts->stopWatch->Stop();
        return;
    }
    if (CStopWatch* watch = OperatorShowStopWatch(wnd))
        watch->Start();
}

CStopWatch* OperatorShowStopWatch(CPromptBaseWnd* wnd)
{
    OperatorParts* parts = Parts(wnd);
    if (!parts || !wnd->m_hWnd)
        return nullptr;
    if (parts->stopWatch) {
        ::InvalidateRect(parts->stopWatch->GetSafeHwnd(), nullptr, FALSE);
        return parts->stopWatch.get();
    }
    // In the pointer margin, as wide as the margin and half as high, on the margin's side: at
    // the top, just above the pointer, below it or at the bottom.
    RECT client;
    ::GetClientRect(wnd->m_hWnd, &client);
    int margin = 0, row = 0;
    wnd->PointerPlace(client, margin, row);
    if (margin <= 0)
        return nullptr; // no margin, no place for it
    const int height = std::max(margin / 2, 1);
    int top = 0;
    switch (wnd->m_nStopWatchPosition) {
    case 2:
        top = row - height;
        break;
    case 3:
        top = row + margin;
        break;
    case 4:
        top = client.bottom - height;
        break;
    default:
        break;
    }
    // Kept on the screen (above a pointer on the top line there is no room).
    top = std::max(0, std::min(top, int(client.bottom) - height));
    const int left = wnd->m_bMirrorImage ? client.right - margin : 0;
    RECT rect = {left, top, left + margin, top + height};
    parts->stopWatch.reset(new CStopWatch);
    parts->stopWatch->SetClock(wnd->m_pClock);
    parts->stopWatch->Create(wnd->m_hWnd, rect, kStopWatchId, wnd->m_bMirrorImage != 0);
    parts->stopWatch->SetColors(wnd->m_crPointer, wnd->m_crBack);
    parts->stopWatch->ShowElapsed();
    return parts->stopWatch.get();
}

CCountDownClock* OperatorCountDown(CPromptBaseWnd* wnd)
{
    OperatorParts* parts = Parts(wnd);
    return parts && parts->countDown && parts->countDown->IsShown() ? parts->countDown.get()
                                                                    : nullptr;
}

CLtHYDisplay* OperatorLtHY(CPromptBaseWnd* wnd)
{
    OperatorParts* parts = Parts(wnd);
    return parts && parts->ltHy && parts->ltHy->IsShown() ? parts->ltHy.get() : nullptr;
}

CStopWatch* OperatorStopWatchWnd(CPromptBaseWnd* wnd)
{
    OperatorParts* parts = Parts(wnd);
    return parts ? parts->stopWatch.get() : nullptr;
}

CCaptionWriter* OperatorCaptionWriter(CPromptBaseWnd* wnd)
{
    OperatorParts* parts = Parts(wnd);
    return parts && parts->line ? &parts->line->writer : nullptr;
}
