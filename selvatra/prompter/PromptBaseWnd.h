// The prompter window engine: the host contract (settings and callbacks), the record and
// script paragraph lists, line layout, the off-screen bitmaps, the worker threads, painting,
// scrolling and the paragraph events at the reading line.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "fw/clock.h"
#include "fw/gdi_guard.h"
#include "fw/win.h"
#include "FrameShrink.h"
#include "PromptDefs.h"
#include "PromptLayout.h"
#include "PromptLists.h"
#include "CloseCaption.h"
#include "SelvatraApi.h"

struct OperatorParts;
class PromptFontCache;
class PromptLayoutContext;

// Where a paragraph stands in a run, the same in every screen that loaded it: its record and
// its place among that record's paragraphs (a script's header, its text and the end line of a
// lone script share one record).
struct PromptParagraphPlace
{
    long recordId = 0;
    int index = -1;
};

class SELVATRA_API CPromptBaseWnd : public CWnd
{
    DECLARE_DYNCREATE(CPromptBaseWnd)

public:
    CPromptBaseWnd();
    virtual ~CPromptBaseWnd();

    // ---- virtual operations, in slot order --------------------------------------------
    virtual bool GetReversed();
    virtual void SetReversed(bool reversed);
    virtual void SetCurrentCyPos(int cy);
    virtual void StartStop(bool stop);
    virtual LRESULT CloseAutoContinue(WPARAM, LPARAM);
    virtual void OnPromptNow(int record, int paragraph);
    virtual void OnPromptShow(int row);
    virtual tagScriptInfo* CheckScriptParagraph(int cy, int step, bool reversed,
                                                DDTagOffBmpInfo* bitmap);
    virtual void StartClock(CTimeSpan length, bool showLtHy);
    virtual BOOL Create();
    virtual void CheckBreak(POSITION paragraph);
    virtual void CheckInstruction(POSITION paragraph, bool reversed);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnPaint();
    virtual void OnClose();

    // The framework's seven-argument creation, recording the parent as the owner.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr) override;

    // The window itself, of the given type, over rect (type 3: right and bottom are the size).
    int Create(CWnd* parent, CRect rect, WINTYPE type);

    // Calls the virtual OnClose directly (used for the second prompter).
    void CloseWindow();

    void FinishedCountDown();
    // The caption replacement map (PrompterOperator.cpp); call before Create.
    void SetCCMap(std::list<std::pair<char, char>>* pairs);
    void SWClockStart();
    void SWClockStop();
    // With the stopwatch on: shows it in the pointer margin (from the first frame on).
    void ShowStopWatch();
    void UpdatePromptScript(long recordId);
    void UpdatePromptRundown(bool);
    // Scales the font height by the ratio of a frame's height to the screen height.
    void SetFrameInfo(CRect& frame);

    // ---- public settings: written by the host between construction and Create ------------
    LOGFONT m_logFont;
    COLORREF m_crText;
    COLORREF m_crBack;
    COLORREF m_crPointer;
    int m_nPointerPosition; // 0 none, 1 top line, 2 second line, 3 quarter, 4 half way
    int m_nMarkerType; // 1 full, 2 narrow, 3 small, 4 arrow
    int m_nBorder;
    int m_bMouseMotion;
    int m_bMonoBitmap;
    int m_bReverseImage;
    int m_bMirrorImage;
    int m_bCenterText;
    int m_nLineSpacing; // tenths; 10 is single spacing
    int m_nDefaultSpeed; // speed-table entry used at start
    int m_bStopWatch;
    int m_nStopWatchPosition;
    int m_bStopWatchContinuous;
    int m_bForegroundScreenActive;
    int m_nFGScreenSize;
    int m_bFGRightJustified;
    int m_bAutoContinue;
    int m_bDoBreaks;
    int m_bCaptionUpper;
    int m_bShowPRMPTCAP;
    int m_bPromptBlankPar;
    int m_bPromptRightJust;
    int m_bPromptROTL;
    BYTE m_bPromptContinuous;
    int m_nAutoStartMode; // 0 off, 1 auto-start, 2 auto-start with only Esc active
    BYTE m_bCloseAtStop;
    BYTE m_bBookmarks;
    int m_bKeepAllLines;
    int m_bTrackParagraph;
    BYTE m_bDropPassedScripts;
    int m_bScriptHeaders;
    int m_bShowPPInst;
    int m_bShowBullets;
    int m_nDefaultScreen;
    int m_nPPX, m_nPPY, m_nPPCx, m_nPPCy;
    int m_bPowerPointOn;
    int m_bCaptionOn;
    // Caption line and encoder settings.
    int m_nCCPacing;
    int m_nCCWPMPacing;
    int m_nCCLineLength;
    CString m_strCCBOL, m_strCCEOL, m_strCCReset, m_strCCInit;
    CString m_strCCPort, m_strCCBaud, m_strCCData, m_strCCStop, m_strCCParity, m_strCCFlow;
    CCharReplaceMap m_ccMap;

    // ---- host callbacks ------------------------------------------------------------------
    PFN_NEXTRECORD m_pfnNextRecord;
    PFN_RESETRECORDS m_pfnResetRecords;
    PFN_PROMPTDONE m_pfnPromptDone;
    PFN_GETRECORD m_pfnGetRecord;
    PFN_GETSCRIPTTEXT m_pfnGetScriptText;

    // ---- window and run state ------------------------------------------------------------
    HWND m_hWndParent; // target of WM_PROMPTER_CLOSED
    void* m_pCallbackOwner; // first argument of every callback
    int m_nWinType;
    int m_nScreens;
    CRect m_rcSecond;
    HWND m_hWndFirst; // the window whose DC is the reference DC
    int m_nTopParagraph; // host paragraph number at the reading line
    UINT m_nScrollTimer; // the clock's id of the running scroll timer, 0 when none
    UINT m_nClockTimer;

    // Scrolling state.
    int m_nStep;
    int m_nCurrentCy;
    BYTE m_bReversed;
    BYTE m_bAtTop;
    BYTE m_bAtBottom;
    BYTE m_bRunning;

    // ---- layout metrics (set up at creation) --------------------------------------------
    int m_nLayoutWidth, m_nLayoutHeight; // the screen the text is laid out for
    int m_nLineHeight;
    int m_nCharHeight; // the font's character height (a line without its leading and spacing)
    int m_nUsableWidth;
    int m_nPointerMargin;
    int m_nAveCharWidth;
    int m_nCharsPerLine;
    int m_nLinesPerScreen;
    int m_nReadingOffset;
    int m_nLookAhead;
    int m_nUpperLimit, m_nLowerLimit;
    PromptLayoutSettings m_layout;

    // ---- records and paragraphs ----------------------------------------------------------
    CTypedPtrList<CObList, prmptRecord*>* m_pRecordList;
    CTypedPtrList<CObList, CPromptParagraph*> m_lstParagraphs;
    POSITION m_posPrompter; // paragraph at the reading position
    CTypedPtrList<CObList, prmptCBitmap*> m_lstBitmaps; // rendered paragraphs near the display

    // ---- the off-screen frame (user-interface thread) ------------------------------------
    // One ring of lines, one frame tall, that the window shows a band of.
    std::unique_ptr<DDTagOffBmpInfo> m_pFrame;
    CGdiHandle<HBITMAP> m_mirrorBitmap; // NewLineBitmap, for the lines the tick draws itself

    DDTagOffBmpInfo* CurrentOffBmp() const { return m_pFrame.get(); }

    // ---- threads and events --------------------------------------------------------------
    // Made by OnCreate and closed by CloseThreads, both on the user-interface thread. The
    // line thread (m_hBitmapThread) draws paragraph images ahead of the display and asks the
    // script thread for more scripts. The caption thread is the caption writer's, which
    // owns its handle (m_hCaptionThread only names it while it runs).
    HANDLE m_evUpdateBitmaps, m_evUpdateScripts;
    HANDLE m_evBitmapsReady, m_evScriptsUpdated;
    HANDLE m_hBitmapsDone, m_hScriptsDone;
    HANDLE m_hBitmapThread, m_hScriptThread, m_hCaptionThread;
    // The line and script threads once CloseThreads has seen them stop, until their ends have
    // been waited for (WaitForEndingThreads, user-interface thread).
    HANDLE m_hEndingThreads[2] = {nullptr, nullptr};
    // Raised by CloseThreads (user-interface thread), read by the line and script threads.
    std::atomic<bool> m_bStopThreads {false};
    int m_nSavedPriority;
    bool m_bPriorityChanged;

    // The line thread's hand-over. The tick only raises m_bLinesWanted; the scroll timer's
    // thread (or the tick, after drawing a line itself, or a stop) wakes the line thread
    // through WakeLineWork, and the line thread goes on while lines are still wanted.
    // m_lineWorkGate guards the two flags below it.
    std::atomic<bool> m_bLinesWanted {false};
    std::mutex m_lineWorkGate;
    bool m_bLineWorkPaused; // jumps, re-reads and the close keep the line thread idle
    bool m_bLineWorkBusy; // a piece of work is under way (m_evBitmapsReady clear)

    // ---- operations used by the command window and the tests ------------------------------
    bool SetupThreadsAndEvents();
    // Stops the workers: each has ended its work and touches the window no more on return.
    void CloseThreads();
    // Waits for the line and script threads that CloseThreads stopped to have ended.
    void WaitForEndingThreads();
    void UpdatePromptScripts(UINT flags, long recordId);

    int BuildPrmptRecordList(int row, CTypedPtrList<CObList, prmptRecord*>* list);
    long SetupInitialScript(int record, int paragraph = 0);
    long SetupInitialScripts(int row);
    // From the loading cursors: forwards to twice the look-ahead, then (with position) the
    // display at the first paragraph of the list, then backwards to the look-ahead (every
    // earlier record when prompting continuously).
    void LoadInitialScripts(bool position);
    int SendPromptScript(bool forward);
    bool GetShowScript(void* owner, long id, qelstring& text);
    void InitializePrompterParagraphPosition(int paragraph);
    void UpdateParagraphList();
    void DoUpdatePromptScripts(UINT flags, long recordId);
    prmptRecord* FindPrmptRecord(long id);
    POSITION GetPromptRecordPosition(int number);
    void SetPromptingRecord(long id);

    POSITION FindTopOfScript(POSITION pos);
    POSITION FindBottomOfScript(POSITION pos);
    POSITION FindNextBkMk(POSITION pos);
    POSITION FindPrevBkMk(POSITION pos);
    void PromptParagraph(POSITION pos);
    // Navigation searches on this window's own paragraph list (also run on the second screen).
    void NavigateTopOfScript();
    void NavigateBottomOfScript();
    void NavigatePrevScript();
    void NavigateNextScript();
    // Both return the number of the paragraph shown (ShownNumber).
    int NavigateNextBkMk();
    int NavigatePrevBkMk();
    // The paragraph at pos as both screens know it, and the jump there (the second screen
    // follows the operator's by it).
    PromptParagraphPlace PlaceOf(POSITION pos);
    POSITION FindPlace(const PromptParagraphPlace& place);
    void NavigateToPlace(const PromptParagraphPlace& place);

    POSITION BuildPrompterBitMapList();
    void BuildOffStageBitmap(POSITION pos);
    // Moves the frame by lines in direction dir (1 forwards), putting in only the new lines.
    void ShiftFrame(int dir, int lines);
    void UpdateBitMaps();

    void ScrollNow(int step, bool reversed, int& cy, bool& atTop, bool& atBottom);
    void SetupScroll(int step, bool reversed, int& cy, bool& atTop, bool& atBottom);
    // Copies the frame's rows top to bottom of the client area to dc.
    void DrawFrame(HDC dc, int top, int bottom);
    // Leaves the clock displays shown over the text out of dc's drawing; says whether any is.
    bool ExcludeDisplays(HDC dc, RECT& left);

    // Keeps the line thread idle and waits until it and the script thread are (serving sent
    // messages); the next BuildOffStageBitmap lets them run again.
    void WaitForWorkersIdle();
    void ResumeLineWork();
    // Wakes the line thread when lines are wanted and it is idle (any thread).
    void WakeLineWork();
    // The line thread's last act of each piece of work.
    void LineWorkDone();
    // Waits for an event on the user-interface thread while serving messages sent to it.
    static void WaitServingSentMessages(HANDLE h);

    // The pointer margin's width and the reading line's row in a client area of that size
    // (scaled from the layout screen in a window).
    void PointerPlace(const RECT& client, int& margin, int& row) const;
    // The pointer margin's width in a window's client area of that width: the client's width
    // plus one, less its width times the text's share of the usable width.
    int ScaledMargin(int clientWidth) const;

    // The number of paragraph p as its script numbers it (100 times its place), the end line's
    // included; 0 for none.
    static int ShownNumber(const CPromptParagraph* p);

    // The paragraph a script-information entry refers to (null for blank lines).
    CPromptParagraph* ParagraphAt(POSITION pos) const;

    // The record that is being prompted (null when none).
    prmptRecord* GetPromptingRecord();

    static void HideCursor();
    static void ShowCursorAgain();

protected:
    // Hooks the caption, clock, slide-show and second-screen components fill in.
    virtual void QueueCaption(CPromptParagraph* paragraph);
    virtual void QueueInstruction(int code, const qelstring& text);
    virtual void KillClocks();
    virtual void SetupCloseCaptioning();
    virtual void CloseCloseCaptioning();

    // The close sequence up to (not including) the destruction of the window and the
    // closing message, and that last step.
    void ShutDown(bool callDone);
    void FinishClose();

    // Creation steps.
    BOOL SetupCreate();
    void SetupMemoryDC();
    void SetupFont();
    bool SetupOffscreenBitmaps();
    void SetupPhysicalBitmapInformation();
    void DeleteOffscreenBitmaps();
    // The frame, the paragraph images, the DCs and the font.
    void ReleaseDrawing();
    // Reports why creation failed, stops what was started and returns -1 for OnCreate.
    int FailCreate(const char* what);
    void DeleteParagraphs();
    void DeleteRecords();

    // Script loading.
    int PromptScript(prmptRecord* record, bool forward, int flags);
    // The record's script of text (none when it is empty), with its header above it when
    // header is set, put in before at, or else at the end (forward) or the start of the list.
    // Returns the lines added.
    int AddRecordScripts(const prmptRecord& record, const qelstring& text, int flags, bool header,
                         POSITION at, bool forward);
    int PromptBreak(prmptRecord* record, bool forward, int flags);
    int PromptEndOfShow(prmptRecord* record, bool forward);
    // The show read again in another order: the script of readingId (at current in the new
    // record list) stays, with the reading place; the scripts around it are loaded again.
    void ReloadAround(POSITION current, long readingId);
    int AddScript(prmptScript* script, bool forward);
    int InsertScript(prmptScript* script, POSITION position, bool forward);
    int LayoutParagraph(CPromptParagraph* paragraph, PromptLayoutContext& context);
    // The script's text as formatted runs (RTF or plain), with the prompter's settings.
    prmptFormatedPtrList* BuildRuns(const std::string& text, int flags, CTimeSpan length);

    // Paragraph images and the frame.
    void RenderParagraph(CPromptParagraph* paragraph);
    void ReleaseParagraphBitmap(CPromptParagraph* paragraph);
    void DeleteBitmapEntries();
    PromptLineRef NextLine(PromptLineRef ref);
    PromptLineRef PrevLine(PromptLineRef ref);
    void DrawOneLine(HDC hdc, PromptFontCache& fonts, tagFormatedLine* line, int row,
                     HBITMAP lineBitmap);
    // The bitmap a line is drawn into before it is copied: one line of the usable width, for a
    // mirrored display (flipped as copied) or a black-and-white one (monochrome); null when
    // neither is set.
    HBITMAP NewLineBitmap() const;
    void ComposeLine(DDTagOffBmpInfo* info, PromptLineRef ref, int row, bool atTop);
    // The frame with line `line` of pos's paragraph at the reading line.
    void BuildOSBitmap(DDTagOffBmpInfo* info, POSITION pos, int line = 0);
    void RenderWindow(PromptLineRef top, PromptLineRef bottom, int above, int below);
    void CopyFrame(HDC dc, int x, int y, int srcTop, int height);
    void StretchFrame(HDC dc, int x, int width, int clientHeight);
    int StretchMode() const;
    COLORREF BackgroundColour() const;
    void PatBltScreenBitMap(HDC hdc, int top, int height, int width);
    void OnFullWindowPaint();
    void OnFramePaint();
    void DrawPointer(HDC hdc, const RECT& client);

    // Markers.
    bool CheckTopOfPrompter(int cy, tagScriptInfo* info, int step, bool reversed);
    void ExamineAtReadingLine(int cy, tagScriptInfo* info, int step, bool reversed);
    void CheckStartStop(int cy, tagScriptInfo* info, int step, bool reversed);
    bool DoTopOfPrompterCaptioning(tagScriptInfo* info);
    bool DoTopOfPrompterInstruction(tagScriptInfo* info, bool reversed);
    void DoTopOfPrompterScript(tagScriptInfo* info, bool reversed);
    bool DoTopOfPrompterBreak(tagScriptInfo* info, bool reversed);
    // A break with a length stops the display (one of no length lets it run on).
    bool BreakStops(POSITION paragraph);

    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    // A window destroyed without a close (its owner, the program's main window, went first)
    // closes now: the whole close sequence, less the destruction already under way.
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

public:
    // Internals shared with the worker threads.
    // The drawing objects of the user-interface thread, each owned by its guard. The
    // selections come after what they select, so they are undone first.
    CGdiWindowDC m_refDC; // the first window's DC: the reference for layout and images
    CGdiWindowDC m_wndDC; // the window's own DC (its class keeps one): the tick draws here
    std::unique_ptr<CGdiMemoryDC> m_memDC; // the frame's ring is selected here
    CGdiHandle<HFONT> m_font; // null when the stock font stands in
    std::optional<CGdiSelection> m_fontSelection, m_frameSelection;
    HDC MemDC() const { return m_memDC ? m_memDC->Get() : nullptr; }
    selvatra::FrameShrinker m_frameShrinker; // the operator's window's image (this thread's)
    CRect m_rcClient;
    CCriticalSection m_csLists; // guards the paragraph and record lists between threads
    // The script thread's request: written by the line thread before it signals the script
    // thread, read by the script thread; m_evScriptsUpdated keeps the two apart.
    UINT m_nUpdateFlags;
    long m_lUpdateRecordId;
    POSITION m_posNextForward; // next record to load forwards
    POSITION m_posNextBackward; // next record to load backwards
    int m_nLastCost;
    // The clock of the engine's fixed pauses, its clocks' seconds and the timing of the
    // host's text fetches: the system's unless a test sets its own before Create (kept; the
    // caller's).
    fw::Clock* m_pClock = nullptr;
    fw::Clock& Clock() const { return fw::ClockOrSystem(m_pClock); }
    int m_nCostCountdown;
    POSITION m_posLastAnnounced;
    POSITION m_posLastCaptioned;
    // The paragraph last examined at the reading line, with one done flag per direction
    // (user-interface thread).
    POSITION m_posLastExamined;
    bool m_bDoneForwards, m_bDoneBackwards;
    // The first row of a break banner that stopped the display in this tick's checks, where
    // the reading line then stands; -1 when none did (user-interface thread).
    int m_nBreakStopRow;
    // A slide-show instruction held back for the next text paragraph: written by whichever
    // thread loads scripts (the user-interface thread at a start or jump, the script thread
    // otherwise; never both at once).
    int m_nPendingCode;
    std::string m_strPendingText;
    // Fractional pixels carried between ticks in a window of type 1 (user-interface thread).
    double m_dScrollRemainder;
    // The operator's parts: caption writer, slide-show thread ownership and clock displays
    // (PrompterOperator.cpp; user-interface thread).
    std::unique_ptr<OperatorParts> m_pOperator;
    int m_nCreateWidth, m_nCreateHeight;
    bool m_bClosed;
    bool m_bDestroying = false; // the window is being destroyed: the close leaves it be (UI thread)
    PromptLineRef m_renderTop, m_renderBottom; // the frame's first and last lines (lists lock)
    CGdiHandle<HBITMAP> m_pointerBitmap; // the pointer, recoloured (user-interface thread)
    int m_nPointerBitmapType;
    LONG m_nLineMisses; // lines the tick drew itself (not ready)
};
