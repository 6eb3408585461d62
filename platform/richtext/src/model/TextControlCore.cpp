// The control's document model: the selection, typing and deleting, undo and redo, and the
// document loaded and saved (the files beside this one hold the rest of the control's work).
#include "richtext/TextControlCore.h"
#include "richtext/DocumentFormats.h"

#include <utility>

namespace {

// Oldest steps are dropped once the undo history passes this many.
const size_t kUndoDepth = 200;

// Only space, tab and line feed break a run of typing; punctuation counts as part of a word.
bool IsWordChar(char16_t c) { return c != ' ' && c != '\t' && c != '\n'; }

} // namespace

CTextControlCore::CTextControlCore() = default;

long CTextControlCore::Clamp(long pos) const
{
    long len = static_cast<long>(m_doc.Length());
    // Limits pos to [0, Length()], where Length() itself is a valid caret.
    return pos < 0 ? 0 : pos > len ? len : pos;
}

// Counts every visible change, the selection included; m_docRevision counts only changes of the
// text or formats.
void CTextControlCore::Changed() { ++m_revision; }

void CTextControlCore::UpdateTypingFormat()
{
    if (m_doc.Length() == 0)
        return; // an empty document keeps what was chosen for it
    // Takes the format of the character before the caret. After a line feed, unless the caret is
    // at the end, it takes the one after. For example, in "ab\ncd" with the caret at 3 the format
    // is that of 'c'.
    size_t at = m_caret > 0 ? static_cast<size_t>(m_caret - 1) : 0;
    if (m_doc.Text()[at] == '\n' && static_cast<size_t>(m_caret) < m_doc.Length())
        at = static_cast<size_t>(m_caret);
    m_typing = m_doc.FormatAt(at);
}

void CTextControlCore::SetSel(long anchor, long caret)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    long len = static_cast<long>(m_doc.Length());
    // Any negative caret puts the caret at the end.
    if (caret < 0)
        caret = len;
    long oldCaret = m_caret;
    m_anchor = Clamp(anchor);
    m_caret = Clamp(caret);
    // Re-selecting the same caret keeps a typing format chosen there.
    if (m_caret != oldCaret)
        UpdateTypingFormat();
    m_lastWasTyping = false;
    Changed();
}

void CTextControlCore::MoveCaret(long caret, bool extend)
{
    // Extending keeps the anchor; otherwise the selection collapses to the caret.
    SetSel(extend ? m_anchor : caret, caret);
}

// Holds the lock for the group's life. Only the outermost group resets the step flag, so a group's
// changes, nested ones included, undo as one step.
CTextControlCore::UndoGroup::UndoGroup(CTextControlCore& core) : m_core(core), m_guard(core.m_lock)
{
    if (m_core.m_groupDepth++ == 0)
        m_core.m_groupStepTaken = false;
}

CTextControlCore::UndoGroup::~UndoGroup()
{
    // After a group the next typed character always starts a new step.
    if (--m_core.m_groupDepth == 0)
        m_core.m_lastWasTyping = false;
}

void CTextControlCore::PushUndo(bool typing)
{
    // Must be called before the document changes, since the snapshot copies m_doc as it is then.
    ++m_docRevision; // every change of the document passes here first
    if (m_groupDepth > 0) {
        if (m_groupStepTaken) {
            m_redo.clear();
            return;
        }
        m_groupStepTaken = true;
        typing = false;
    }
    // Typing that continues a run adds no snapshot, so the step taken before the run undoes all of
    // it.
    if (typing && m_lastWasTyping && !m_undo.empty()) {
        m_redo.clear();
        return; // one step for a run of typing
    }
    m_undo.push_back(Snapshot {m_doc, m_anchor, m_caret});
    if (m_undo.size() > kUndoDepth)
        m_undo.pop_front();
    m_redo.clear();
    m_lastWasTyping = typing;
}

void CTextControlCore::PushUndoOf(CRichDocument&& before)
{
    ++m_docRevision;
    if (m_groupDepth > 0) {
        // Within a group only its first change keeps the document as it was.
        m_redo.clear();
        m_lastWasTyping = false;
        if (m_groupStepTaken)
            return;
        m_groupStepTaken = true;
    }
    m_undo.push_back(Snapshot {std::move(before), m_anchor, m_caret});
    if (m_undo.size() > kUndoDepth)
        m_undo.pop_front();
    m_redo.clear();
    m_lastWasTyping = false;
}

void CTextControlCore::ReplaceSel(const std::u16string& text)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    PushUndo(false);
    // Replace may move the range out of fields, so the caret goes to where the text actually
    // ended.
    size_t end = m_doc.Replace(SelMin(), SelMax(), text, m_typing);
    m_anchor = m_caret = static_cast<long>(end);
    m_modified = true;
    Changed();
}

void CTextControlCore::ReplaceSelWith(const CRichDocument& doc)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    PushUndo(false);
    // The deletion and the insertion share the single undo step pushed above.
    size_t at = m_doc.Replace(SelMin(), SelMax(), std::u16string(), m_typing);
    size_t end = m_doc.InsertDocument(at, doc);
    m_anchor = m_caret = static_cast<long>(end);
    m_modified = true;
    Changed();
}

CRichDocument CTextControlCore::SelectedDocument() const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return m_doc.Extract(static_cast<size_t>(SelMin()), static_cast<size_t>(SelMax()));
}

CTextControlCore::TextSnapshot CTextControlCore::SnapshotText() const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    // The revision lets the caller tell later whether this text is still current.
    return TextSnapshot {m_doc.Text(), m_docRevision};
}

std::shared_ptr<const std::u16string> CTextControlCore::SharedText(unsigned& docRevision) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    // The shared copy is rebuilt only after the document changed, so callers between changes get
    // the same pointer.
    if (!m_sharedText || m_sharedRevision != m_docRevision) {
        m_sharedText = std::make_shared<const std::u16string>(m_doc.Text());
        m_sharedRevision = m_docRevision;
    }
    docRevision = m_docRevision;
    return m_sharedText;
}

DWORD CTextControlCore::FieldAtPosition(long pos) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return m_doc.FieldAt(static_cast<size_t>(Clamp(pos)));
}

void CTextControlCore::TypeChar(char16_t c)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    // A new undo step starts at each word boundary and whenever the caret moved.
    bool continuing = m_lastWasTyping && SelMin() == SelMax() && IsWordChar(c);
    // With no selection outside a group, a step records only where the typed text starts and its
    // length, not a document copy.
    if (m_groupDepth == 0 && SelMin() == SelMax()) {
        // Where the character goes: after a field the caret stands in.
        size_t at = static_cast<size_t>(m_caret);
        // Matches where Replace puts a character typed inside a field: after it.
        if (DWORD inside = m_doc.FieldAt(at))
            at = m_doc.FindField(inside)->end();
        const bool typedBefore = !m_undo.empty() && m_undo.back().kind == Snapshot::kTyped;
        ++m_docRevision;
        m_redo.clear();
        // A run grows its step only while each character lands right after the step's text. For
        // example, "ab cd" gives a step for "ab" and one for " cd", so one undo removes " cd".
        if (continuing && typedBefore && m_undo.back().lo + m_undo.back().length == at) {
            ++m_undo.back().length;
        } else if (!continuing || typedBefore) {
            m_undo.push_back(
                Snapshot {CRichDocument(), m_anchor, m_caret, Snapshot::kTyped, at, 1});
            if (m_undo.size() > kUndoDepth)
                m_undo.pop_front();
        } // else the run goes on in a step that holds the whole document
    } else {
        // Lets PushUndo merge the character into the run only when it continues one.
        m_lastWasTyping = continuing;
        PushUndo(true);
    }
    m_lastWasTyping = true;
    size_t end = m_doc.Replace(SelMin(), SelMax(), std::u16string(1, c), m_typing);
    m_anchor = m_caret = static_cast<long>(end);
    m_modified = true;
    Changed();
}

void CTextControlCore::ClearSel()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    // An empty selection makes no undo step.
    if (SelMin() == SelMax())
        return;
    ReplaceSel(std::u16string());
}

CRichParaFormat CTextControlCore::SelParaFormat() const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    // The format of the line where the selection starts.
    return m_doc.ParaFormat(m_doc.LineOf(static_cast<size_t>(SelMin())));
}

// Begin and End bracket direct paragraph-format changes: Begin takes the undo step, End marks the
// document modified and ends any typing run.
void CTextControlCore::BeginParaChange() { PushUndo(false); }

void CTextControlCore::EndParaChange()
{
    m_modified = true;
    m_lastWasTyping = false;
    Changed();
}

bool CTextControlCore::SetSelDirection(bool rightToLeft)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    const size_t first = m_doc.LineOf(static_cast<size_t>(SelMin())),
                 last = m_doc.LineOf(static_cast<size_t>(SelMax()));
    // Stops at the first line that differs. When none does it returns false and takes no undo
    // step.
    bool any = false;
    for (size_t l = first; l <= last && !any; ++l)
        any = m_doc.ParaFormat(l).rightToLeft != rightToLeft;
    if (!any)
        return false;
    ChangeSelParaFormat([rightToLeft](CRichParaFormat& p) {
        if (p.rightToLeft == rightToLeft)
            return;
        p.rightToLeft = rightToLeft;
        // Flipping direction mirrors the paragraph: left and right alignment and indents swap,
        // while centre and justify stay.
        if (p.align == TXALIGN_LEFT || p.align == TXALIGN_RIGHT)
            p.align = p.align == TXALIGN_LEFT ? TXALIGN_RIGHT : TXALIGN_LEFT;
        std::swap(p.leftIndent, p.rightIndent);
    });
    return true;
}

void CTextControlCore::InsertPageBreak()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    const size_t caret = static_cast<size_t>(SelMin());
    const std::u16string& text = m_doc.Text();
    // At a line start with no selection, the line is flagged and no line feed goes in.
    if (SelMin() == SelMax() && caret > 0 && text[caret - 1] == '\n') {
        BeginParaChange();
        CRichParaFormat p = m_doc.ParaFormat(m_doc.LineOf(caret));
        p.pageBreakBefore = true;
        m_doc.SetParaFormat(m_doc.LineOf(caret), p);
        EndParaChange();
        return;
    }
    ReplaceSel(u"\n");
    const size_t line = m_doc.LineOf(static_cast<size_t>(m_caret));
    if (line == 0 || m_doc.Text()[m_caret - 1] != '\n')
        return; // the line feed could not go in (inside a field)
    CRichParaFormat p = m_doc.ParaFormat(line);
    p.pageBreakBefore = true;
    m_doc.SetParaFormat(line, p); // part of the same undo step as the split
    Changed();
}

// Deletes the selection if there is one. Otherwise it removes one character before the caret, or a
// whole field when the character belongs to one.
void CTextControlCore::Backspace()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (SelMin() != SelMax()) {
        ClearSel();
        return;
    }
    if (m_caret == 0)
        return;
    const size_t line = m_doc.LineOf(static_cast<size_t>(m_caret));
    // Right after a page break, backspace first clears the break and only a second one joins the
    // lines.
    if (m_doc.Text()[m_caret - 1] == '\n' && m_doc.ParaFormat(line).pageBreakBefore) {
        BeginParaChange();
        CRichParaFormat p = m_doc.ParaFormat(line);
        p.pageBreakBefore = false;
        m_doc.SetParaFormat(line, p);
        EndParaChange();
        return;
    }
    // A field goes whole: backspace right after one removes it.
    long lo = m_caret - 1;
    // A field with text that ends at the caret is removed from its start. A position that still
    // falls inside a field widens to that field's start.
    for (const CRichField& f : m_doc.Fields())
        if (f.length && static_cast<long>(f.end()) == m_caret)
            lo = static_cast<long>(f.start);
    if (DWORD id = m_doc.FieldAt(static_cast<size_t>(lo)))
        lo = static_cast<long>(m_doc.FindField(id)->start);
    // The range deleted is [lo, caret); ReplaceSel then leaves the caret at lo.
    m_anchor = lo;
    ReplaceSel(std::u16string());
}

void CTextControlCore::DeleteForward()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (SelMin() != SelMax()) {
        ClearSel();
        return;
    }
    if (static_cast<size_t>(m_caret) >= m_doc.Length())
        return;
    // Mirrors Backspace: a field starting at the caret goes whole, and an end inside a field
    // widens to that field's end.
    long hi = m_caret + 1;
    for (const CRichField& f : m_doc.Fields())
        if (f.length && static_cast<long>(f.start) == m_caret)
            hi = static_cast<long>(f.end());
    if (DWORD id = m_doc.FieldAt(static_cast<size_t>(hi)))
        hi = static_cast<long>(m_doc.FindField(id)->end());
    m_anchor = hi;
    ReplaceSel(std::u16string());
}

bool CTextControlCore::Undo() { return StepHistory(m_undo, m_redo); }

bool CTextControlCore::Redo() { return StepHistory(m_redo, m_undo); }

// Undo and redo share this, each step pushing its opposite. A whole step swaps documents, a typed
// step removes its text and pushes a piece holding it, and a piece reinserts that text and pushes
// a typed step of its length.
bool CTextControlCore::StepHistory(std::deque<Snapshot>& from, std::deque<Snapshot>& to)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (from.empty())
        return false;
    Snapshot s = std::move(from.back());
    from.pop_back();
    // The opposite step gets the selection as it is now, and the step's own selection is restored
    // below.
    Snapshot back {CRichDocument(), m_anchor, m_caret};
    switch (s.kind) {
    case Snapshot::kWhole:
        back.doc = std::move(m_doc);
        m_doc = std::move(s.doc);
        m_doc.MarkAllChanged();
        break;
    case Snapshot::kTyped: // the typed text goes; redo puts it back
        back.kind = Snapshot::kPiece;
        back.lo = s.lo;
        back.doc = m_doc.Extract(s.lo, s.lo + s.length);
        m_doc.Replace(s.lo, s.lo + s.length, std::u16string(), m_typing);
        break;
    case Snapshot::kPiece:
        back.kind = Snapshot::kTyped;
        back.lo = s.lo;
        back.length = s.doc.Length();
        m_doc.InsertDocument(s.lo, s.doc);
        break;
    }
    to.push_back(std::move(back));
    m_anchor = Clamp(s.anchor);
    m_caret = Clamp(s.caret);
    ++m_docRevision;
    m_lastWasTyping = false;
    // Stepping through the history always marks the document modified, even when it returns to the
    // state last saved.
    m_modified = true;
    UpdateTypingFormat();
    Changed();
    return true;
}

std::u16string CTextControlCore::SelectedText() const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return m_doc.Text().substr(static_cast<size_t>(SelMin()),
                               static_cast<size_t>(SelMax() - SelMin()));
}

CRichDocument::Change CTextControlCore::TakeChanges()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    // Hands the merged change range over and clears it, so each change is reported once.
    CRichDocument::Change c = m_doc.Changes();
    m_doc.ForgetChanges();
    return c;
}

bool CTextControlCore::Load(const std::string& bytes, int format, std::string& error)
{
    CRichDocument loaded;
    // On failure the current document, selection and history are untouched.
    if (!richtext::LoadDocument(bytes, format, loaded, error))
        return false;
    SetDocument(std::move(loaded));
    return true;
}

void CTextControlCore::SetDocument(CRichDocument doc)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_doc = std::move(doc);
    m_doc.MarkAllChanged();
    ++m_docRevision;
    m_anchor = m_caret = 0;
    // A new document starts with no history, a caret at 0 and no modification.
    m_undo.clear();
    m_redo.clear();
    m_lastWasTyping = false;
    m_modified = false;
    // An empty document keeps the current typing format.
    if (m_doc.Length())
        m_typing = m_doc.FormatAt(0);
    Changed();
}

bool CTextControlCore::Save(int format, std::string& bytes, std::string& error) const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    // Saving leaves m_modified as it is.
    return richtext::SaveDocument(m_doc, format, bytes, error);
}
