// The caption queue and the caption thread: the prompter queues the text of each caption
// paragraph as it reaches the reading line; the thread sends the queue, in order, through
// the serial writer, so the prompter never waits for the encoder.
#pragma once
#include <windows.h>

#include <string>

#include "CloseCaption.h"
#include "SelvatraApi.h"
#include "WorkerQueue.h"

// One queued caption.
class SELVATRA_API CCPair
{
public:
    CCPair() = default;
    CCPair(std::string text, int pacing, int wpmPacing)
        : m_strText(std::move(text)), m_nPacing(pacing), m_nWPMPacing(wpmPacing)
    { }
    virtual ~CCPair() = default;

    std::string m_strText;
    int m_nPacing = 0;
    int m_nWPMPacing = 0;
};

// The bytes a caption paragraph goes out as: the text in the ANSI code page (fw/codepage.h;
// the encoder's is Windows Latin 1, whose upper half the replacement table covers),
// upper-cased when asked, leading blanks removed. Letters the code page lacks (Hebrew,
// Arabic ...) are left out, with the blanks their words leave doubled or at an end. Empty
// for blanks only.
SELVATRA_API std::string CaptionEncoderText(const std::wstring& text, bool upper);

class SELVATRA_API CCaptionWriter
{
public:
    CCaptionWriter();
    ~CCaptionWriter();

    // Starts the thread that sends through caption (kept; owned by the caller).
    bool Start(CCloseCaption* caption);
    // Appends a caption and wakes the thread; ignored when the thread is not running.
    void Queue(const CCPair& pair);
    // Stops the thread once the caption line in progress has gone out to its end of line,
    // at its pace (a caption line never ends inside a word); no later line of that caption
    // and nothing queued is sent. Does not close the port (the owner calls
    // CCloseCaption::Close afterwards, which sends the reset).
    void Stop();
    // The same without waiting: the thread ends by itself after that line; Stop then only
    // waits for it.
    void AskToStop();

    bool IsRunning() const { return m_worker.IsRunning(); }
    // The caption thread (owned by the writer; null when not running).
    HANDLE Thread() const { return m_worker.Thread(); }
    size_t Pending() { return m_worker.Pending(); }
    // The captions queued and the one going out: 0 once every caption queued is out.
    size_t Outstanding() { return m_worker.Outstanding(); }

private:
    CCloseCaption* m_pCaption = nullptr; // set by Start, before the thread runs
    CWorkerQueue<CCPair> m_worker;
};
