// Reading a script or the whole show again while prompting: the script's paragraphs are
// replaced where they stand, and a show read again keeps its loaded scripts and the reading
// place when its records kept their order, or else keeps the script being read and loads
// the others again around it.
#include <map>
#include <optional>
#include <vector>

#include "PromptBaseWnd.h"
#include "PromptLists.h"

void CPromptBaseWnd::UpdatePromptScript(long recordId)
{
    prmptRecord* record = FindPrmptRecord(recordId);
    if (!record)
        return;
    WaitForWorkersIdle(); // until PromptParagraph below lets the workers run again
    const int number = ParagraphAt(m_posPrompter) ? ParagraphAt(m_posPrompter)->m_nNumber : 0;
    // Remove the script's paragraphs, then load it again in their place.
    DeleteBitmapEntries();
    CSingleLock listsLock(&m_csLists, TRUE);
    POSITION after = nullptr;
    int markers = 0; // the script keeps its start or stop marker
    // A header is a script of its own above the record's text: two scripts of the record
    // (serials) among its paragraphs mean it had one, and gets it again.
    LONG firstSerial = 0;
    bool header = false;
    for (POSITION pos = m_lstParagraphs.GetHeadPosition(); pos;) {
        POSITION here = pos;
        CPromptParagraph* p = m_lstParagraphs.GetNext(pos);
        if (p->m_lRecordId == recordId && (p->m_nFlags & PT_SCRIPT)) {
            markers |= p->m_nFlags & (PT_START_MARKER | PT_STOP_MARKER);
            if (!firstSerial)
                firstSerial = p->m_lListValue;
            else if (p->m_lListValue != firstSerial)
                header = true;
            after = pos;
            m_lstParagraphs.RemoveAt(here);
            delete p;
        }
    }
    listsLock.Unlock();
    qelstring text;
    GetShowScript(m_pCallbackOwner, recordId, text);
    AddRecordScripts(*record, text, markers, header, after, after == nullptr);
    m_posPrompter = nullptr;
    for (POSITION pos = m_lstParagraphs.GetHeadPosition(); pos;) {
        POSITION here = pos;
        CPromptParagraph* p = m_lstParagraphs.GetNext(pos);
        if (p->m_lRecordId == recordId && p->m_nNumber >= number) {
            m_posPrompter = here;
            break;
        }
    }
    if (!m_posPrompter)
        m_posPrompter = m_lstParagraphs.GetHeadPosition();
    PromptParagraph(m_posPrompter);
}

void CPromptBaseWnd::UpdatePromptRundown(bool)
{
    WaitForWorkersIdle(); // until the frame is built again below
    if (!m_pRecordList)
        return;
    // The records as they stood: their ids in order, the engine's marks on them, and the
    // records the loading cursors stood at.
    std::vector<long> before;
    std::map<long, std::pair<BYTE, BYTE>> marks;
    for (POSITION pos = m_pRecordList->GetHeadPosition(); pos;) {
        const prmptRecord* r = m_pRecordList->GetNext(pos);
        before.push_back(r->m_lRecordId);
        marks[r->m_lRecordId] = {r->m_bPrompting, r->m_bInParagraphList};
    }
    auto idAt = [&](POSITION pos) {
        return pos ? std::optional<long>(m_pRecordList->GetAt(pos)->m_lRecordId) : std::nullopt;
    };
    const std::optional<long> forward = idAt(m_posNextForward), backward = idAt(m_posNextBackward);
    CPromptParagraph* reading = ParagraphAt(m_posPrompter);
    const long readingId = reading ? reading->m_lRecordId : 0;
    prmptRecord* prompting = GetPromptingRecord();
    const long promptingId = prompting ? prompting->m_lRecordId : 0;

    BuildPrmptRecordList(0, m_pRecordList);
    std::vector<long> after;
    for (POSITION pos = m_pRecordList->GetHeadPosition(); pos;) {
        prmptRecord* r = m_pRecordList->GetNext(pos);
        after.push_back(r->m_lRecordId);
        auto mark = marks.find(r->m_lRecordId);
        if (mark != marks.end()) {
            r->m_bPrompting = mark->second.first;
            r->m_bInParagraphList = mark->second.second;
        }
    }
    auto positionOf = [&](const std::optional<long>& id) -> POSITION {
        if (!id)
            return nullptr;
        for (POSITION pos = m_pRecordList->GetHeadPosition(); pos;) {
            POSITION here = pos;
            if (m_pRecordList->GetNext(pos)->m_lRecordId == *id)
                return here;
        }
        return nullptr;
    };

    if (after == before) {
        // The records kept their order: every loaded script stays where it is, and so does
        // the reading place; loading goes on from where it stood.
        m_posNextForward = positionOf(forward);
        m_posNextBackward = positionOf(backward);
        ResumeLineWork();
        return;
    }

    POSITION current = reading ? positionOf(readingId) : nullptr;
    if (!current) {
        // The script being read has gone: the show starts again at the record being prompted
        // (or its first).
        DeleteBitmapEntries();
        POSITION at = positionOf(promptingId ? std::optional<long>(promptingId) : std::nullopt);
        SetupInitialScripts(at ? m_pRecordList->GetAt(at)->m_lRecordNo : 0);
        PromptParagraph(m_posPrompter);
        return;
    }
    ReloadAround(current, readingId);
}

void CPromptBaseWnd::ReloadAround(POSITION current, long readingId)
{
    // The line at the reading line and how far into it the display stands.
    const int lh = m_nLineHeight;
    PromptLineRef at;
    int within = 0;
    if (DDTagOffBmpInfo* frame = m_pFrame.get(); frame && frame->m_bValid && m_nCurrentCy >= 0) {
        at = frame->m_top;
        for (int i = 0; i < m_nCurrentCy / lh; ++i)
            at = NextLine(at);
        within = m_nCurrentCy % lh;
    }
    if (!at.pos || at.blank != 0 || m_lstParagraphs.GetAt(at.pos)->m_lRecordId != readingId) {
        at = PromptLineRef();
        at.pos = m_posPrompter;
        within = 0;
    }

    // The script being read stays; the scripts above and below it go and are loaded again in
    // the records' new order.
    DeleteBitmapEntries();
    {
        CSingleLock listsLock(&m_csLists, TRUE);
        for (POSITION pos = m_lstParagraphs.GetHeadPosition(); pos;) {
            POSITION here = pos;
            CPromptParagraph* p = m_lstParagraphs.GetNext(pos);
            if (p->m_lRecordId == readingId)
                continue;
            for (POSITION* kept : {&m_posLastAnnounced, &m_posLastCaptioned})
                if (*kept == here)
                    *kept = nullptr;
            m_lstParagraphs.RemoveAt(here);
            delete p;
        }
        // The first script of the show carries the start marker.
        CPromptParagraph* first = m_lstParagraphs.GetHead();
        if (current == m_pRecordList->GetHeadPosition())
            first->m_nFlags |= PT_START_MARKER;
        else
            first->m_nFlags &= ~PT_START_MARKER;
    }
    for (POSITION pos = m_pRecordList->GetHeadPosition(); pos;) {
        prmptRecord* r = m_pRecordList->GetNext(pos);
        r->m_bInParagraphList = r->m_lRecordId == readingId;
    }
    m_posNextForward = current;
    m_pRecordList->GetNext(m_posNextForward);
    m_posNextBackward = current;
    m_pRecordList->GetPrev(m_posNextBackward);
    LoadInitialScripts(false);

    m_posPrompter = at.pos;
    m_bAtTop = m_bAtBottom = FALSE;
    m_posLastExamined = nullptr;
    BuildPrompterBitMapList();
    if (m_pFrame) {
        BuildOSBitmap(m_pFrame.get(), at.pos, at.line);
        SetCurrentCyPos(m_nUpperLimit + within);
    }
    ResumeLineWork();
    if (m_hWnd) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        ::UpdateWindow(m_hWnd);
    }
}
