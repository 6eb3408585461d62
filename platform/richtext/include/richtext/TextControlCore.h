// The window-free heart of the text control: a document, the selection, the format that
// typing uses, undo and redo, and the control's message table. The edit window forwards
// messages here and draws what it holds; tests drive it without a window.
//
// Threads: the control belongs to the thread of its window (without a window, to the thread
// that drives it). That thread alone edits it and calls its other members, the inline readers
// (SelMin, TypingFormat, CanUndo, DocRevision ...) among them, which take no lock. Every edit
// takes the lock, so another thread may read meanwhile, through the readers that take it
// (SnapshotText, ReadText, FieldAtPosition, SelCharFormat, Save) and those alone. Code outside
// the control reads through those readers on the window's thread too (or through the
// control's messages). Only the control's own code reads the document in place (Document()),
// on the control's thread, and it needs no lock for that: no other thread edits the document,
// and readers on other threads only read (Lock() is what the edits and those readers take).
#pragma once
#include "richtext/RichDocument.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>

class CTextControlCore
{
public:
    CTextControlCore();

    // Handles a message of the control's table; handled says whether it was one.
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

    // Selection: anchor and caret, both within [0, Length()].
    long Anchor() const { return m_anchor; }
    long Caret() const { return m_caret; }
    long SelMin() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    long SelMax() const { return m_anchor < m_caret ? m_caret : m_anchor; }
    // A negative caret selects to the end; (0, -1) selects everything.
    void SetSel(long anchor, long caret);
    void MoveCaret(long caret, bool extend);

    // Editing, each one step of undo (typing coalesces into one step per word run).
    void ReplaceSel(const std::u16string& text);
    // Replaces the selection with a document (pasting keeps formatting and fields).
    void ReplaceSelWith(const CRichDocument& doc);
    CRichDocument SelectedDocument() const;
    void TypeChar(char16_t c);
    void ClearSel();
    void Backspace();
    void DeleteForward();
    bool Undo();
    bool Redo();
    // Edits made while a group is open undo as one step (Replace All).
    class UndoGroup
    {
    public:
        explicit UndoGroup(CTextControlCore& core);
        ~UndoGroup();
        UndoGroup(const UndoGroup&) = delete;
        UndoGroup& operator=(const UndoGroup&) = delete;

    private:
        CTextControlCore& m_core;
        std::lock_guard<std::recursive_mutex> m_guard;
    };
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    std::u16string SelectedText() const;

    // Formatting of the selection, or of what is typed next when nothing is selected.
    void SetSelColor(bool background, COLORREF color);
    void ToggleSelStyle(UINT style);
    const CRichCharFormat& TypingFormat() const { return m_typing; }
    // The format of the selection's first character (that is not a line end, when there is
    // one), or what is typed next when nothing is selected: where the character dialog and
    // the button bar start from.
    CRichCharFormat SelCharFormat() const;
    // The parts of a character format the character dialog and the button bar show and set.
    enum CharPart : unsigned {
        kCharFace = 1, // face, character set and family
        kCharSize = 2,
        kCharBold = 4,
        kCharItalic = 8,
        kCharUnderline = 16,
        kCharStrike = 32,
        kCharColor = 64,
        kCharAll = 127
    };
    // The parts in which the selection's characters differ (line ends left aside when the
    // selection holds anything else); 0 with no selection.
    unsigned SelCharMixedParts() const;
    void SetTypingFont(const std::string& face, int halfPoints);
    // The given parts of format (face, size, weight, slant, underline, strike-out, colour) to
    // the selection and to typing, each character keeping its other parts; one undo step.
    void SetSelCharFormat(const CRichCharFormat& format, unsigned parts = kCharAll);

    // Paragraph formats: that of the caret's paragraph (the selection's first), and a change
    // to every paragraph the selection touches (one undo step).
    CRichParaFormat SelParaFormat() const;
    template<class F>
    void ChangeSelParaFormat(F change);
    // Makes the paragraphs the selection touches run right to left, or left to right (the
    // keys Ctrl with the right or the left Shift): a paragraph that changes direction is
    // mirrored, its left alignment becoming right and back and its indents changing sides, so
    // that it still starts where its first indent stands. One undo step; false when every
    // paragraph ran that way already.
    bool SetSelDirection(bool rightToLeft);
    // A page break at the caret: the paragraph after it starts a page. At a paragraph's start
    // that paragraph gets the break; elsewhere the paragraph is split there first. Backspace
    // at the start of a paragraph that has a page break removes the break.
    void InsertPageBreak();

    // Fields.
    DWORD InsertField(WORD kind, const std::u16string& text);
    bool FieldSetData(DWORD id, DWORD data);
    bool FieldGetData(DWORD id, DWORD& data) const;
    bool FieldGetText(DWORD id, std::u16string& text) const;
    // A field's type text as kept (a target's name, of any script).
    bool FieldGetTypeText(DWORD id, std::u16string& text) const;
    // Sets a field's type and type text (a target's name, of any script); false when the
    // field is not there, or a target's name is empty or another target's (a new, empty
    // field that was to become that target then goes).
    bool SetFieldType(DWORD id, BYTE type, const std::u16string& text);
    // A field of its own in place of the selection: the field takes proto's kind, type, type
    // text, data and content, and text in fmt. One undo step; the new id, or 0 when nothing
    // went in (the document and the selection stay as they were).
    DWORD InsertFieldAtSel(const CRichField& proto, const std::u16string& text,
                           const CRichCharFormat& fmt);
    // A hyperlink in place of the selection: its text (line ends become blanks) in the typing
    // format, blue and underlined, and its address as the field's type text. 0 without
    // an address or text.
    DWORD InsertHyperlink(const std::u16string& text, const std::u16string& address);
    // An image or object in place of the selection: one object character in the typing
    // format, an embedded field holding a copy of the content. 0 when the content is not valid.
    DWORD InsertObject(const CRichObject& object);
    // A table of rows x columns in place of the selection, on paragraphs of its own, its
    // columns sharing width (twips) and bordered; the caret goes to its first cell. One undo
    // step; false when it cannot go in.
    bool InsertTable(int rows, int columns, int width);
    // Tab in a table row: the caret goes to the start of the next cell (back: of the one
    // before), across rows; Tab in the last cell of the last row adds a row like it (one undo
    // step) with the caret in its first cell. False when the caret is not in a table row.
    bool MoveToCell(bool back);
    // The cell of a table row that holds pos: [lo, hi) its text, without the cell mark after
    // it. False when pos is not in a table row.
    bool CellAt(size_t pos, size_t& lo, size_t& hi) const;
    // Deletes the table rows among the paragraphs the selection touches (one undo step);
    // false when there are none.
    bool DeleteTableRows();
    // The hyperlink that holds the character at pos, or null.
    const CRichField* LinkAt(size_t pos) const;

    // Whole-document operations. Load keeps the current document when it fails.
    bool Load(const std::string& bytes, int format, std::string& error);
    bool Save(int format, std::string& bytes, std::string& error) const;
    // Takes the document (pass an rvalue to move it in rather than copy it).
    void SetDocument(CRichDocument doc);

    // The document in place: for the control's own code (on the control's thread without the
    // lock; see the top of this file).
    const CRichDocument& Document() const { return m_doc; }
    // What a reader outside the control takes of the document, each under the lock (no caller
    // holds Lock() itself): a snapshot of the text with the DocRevision it belongs to; a look
    // at the text, read(text, docRevision), for a reader that keeps nothing of it (the status
    // bar's count after every key: the text is copied once a revision, not once a read); and
    // the field at a position.
    struct TextSnapshot
    {
        std::u16string text;
        unsigned docRevision = 0;
    };
    TextSnapshot SnapshotText() const;
    // read gets the text as it stood when the call began, and it stays so until read returns,
    // even when read itself edits the control; read must not keep a reference to it beyond.
    template<class F>
    auto ReadText(F&& read) const
    {
        unsigned revision = 0;
        const std::shared_ptr<const std::u16string> text = SharedText(revision);
        return read(*text, revision);
    }
    // The field that holds the character at pos (clamped to the text), 0 when none.
    DWORD FieldAtPosition(long pos) const;
    // Whether a target (a bookmark) has the name, Latin letter case aside (names of any
    // script).
    bool HasTargetNamedNoCase(const std::u16string& name) const;
    // Counts every change of the document or selection, for the window's refresh.
    unsigned Revision() const { return m_revision; }
    // Counts changes of the document only (what the window lays out anew).
    unsigned DocRevision() const { return m_docRevision; }
    bool Modified() const { return m_modified; }
    // What changed in the document since the last call (for the window's layout).
    CRichDocument::Change TakeChanges();
    void SetModified(bool modified) { m_modified = modified; }
    // For the control's own code (its window, views and bars) that reads the document in
    // place; readers outside it take SnapshotText, ReadText, FieldAtPosition and
    // SelCharFormat.
    std::recursive_mutex& Lock() const { return m_lock; }

private:
    void BeginParaChange();
    void EndParaChange();
    // A character format change to what is typed next and to the selection (one undo step).
    template<typename F>
    void ApplyCharChange(F apply);
    // An undo (or redo) step: the whole document as it was, or, for typing into no selection,
    // only where the typed text stands (undone by erasing it) and, on the redo side, the
    // piece to put back: a word typed in a long script costs no copy of the script.
    struct Snapshot
    {
        CRichDocument doc; // whole: the document; piece: what goes back in at lo
        long anchor, caret;
        enum Kind { kWhole, kTyped, kPiece } kind = kWhole;
        size_t lo = 0, length = 0; // typed: the text [lo, lo + length)
    };
    void PushUndo(bool typing);
    // One undo step back to before, a copy of the document taken before an edit made in place.
    void PushUndoOf(CRichDocument&& before);
    // Undo and redo: restores the newest state of `from`, keeping the current one on `to`.
    bool StepHistory(std::deque<Snapshot>& from, std::deque<Snapshot>& to);
    void Changed();
    void UpdateTypingFormat();
    long Clamp(long pos) const;
    // The text at this DocRevision, shared with the readers that hold it (ReadText).
    std::shared_ptr<const std::u16string> SharedText(unsigned& docRevision) const;

    mutable std::recursive_mutex m_lock;
    CRichDocument m_doc;
    long m_anchor = 0, m_caret = 0;
    CRichCharFormat m_typing;
    std::deque<Snapshot> m_undo, m_redo;
    bool m_lastWasTyping = false;
    int m_groupDepth = 0; // open undo groups
    bool m_groupStepTaken = false; // the open group has its one undo step
    unsigned m_revision = 0;
    unsigned m_docRevision = 0;
    bool m_modified = false;
    // The text as of m_sharedRevision, made again once the document has changed; guarded by
    // m_lock (a reader still holding an older one keeps it).
    mutable std::shared_ptr<const std::u16string> m_sharedText;
    mutable unsigned m_sharedRevision = 0;
};

template<class F>
void CTextControlCore::ChangeSelParaFormat(F change)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    BeginParaChange();
    m_doc.ChangeParaFormat(static_cast<size_t>(SelMin()), static_cast<size_t>(SelMax()), change);
    EndParaChange();
}
