// CMyTXWordsView: the view of a script window. The rich-text view holds the script in its
// text control and routes the editing commands; this adds the program's own: slide-show
// instruction fields, bookmarks, text and background colours, bold, italic and underline, a
// paste that keeps instruction fields out of pasted text, the context menu, keyboard handling
// that keeps fields whole, and what prompting reads and sets (the script as RTF, the caret's
// paragraph). Prompting itself, Prompt Now and the slide-show commands, is prompting's
// (prompting/PromptCommands.h), which reaches the view through these public members.
//
// Implemented in ScriptView.cpp (commands, colours, paste, reading characters),
// ScriptViewParagraphs.cpp (the script as the prompter takes it), ScriptViewFields.cpp
// (instruction fields) and ScriptViewKeys.cpp (field protection while typing).
#pragma once
#include "framework.h"
#include "richtext/TXView.h"

class CTXWordsDoc;

class CMyTXWordsView : public CTXView
{
    DECLARE_DYNCREATE(CMyTXWordsView)
protected:
    CMyTXWordsView();

public:
    ~CMyTXWordsView() override;
    CTXWordsDoc* GetDocument() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitialUpdate() override;

    // ---- reading time ----------------------------------------------------------------
    long GetReadingCharacters();

    // ---- the script as the prompter takes it (ScriptViewParagraphs.cpp) -------------------
    // The script as RTF, read from the control (the user-interface thread only).
    CString GetEditorRtf();
    // The paragraph the caret stands in, counted from 0 (line feeds just after the caret
    // count as before it).
    int CaretParagraph();
    // Puts the caret at the start of the paragraph (after a header line, "[SLUG]", when the
    // script starts with one); past the last paragraph, at the end. The caret's position.
    long GoToParagraph(int paragraph);
    // Whether the script starts with such a header line (GoToParagraph counts after it).
    bool StartsWithHeaderLine();

    // ---- instruction fields (ScriptViewFields.cpp) ---------------------------------------
    // A red field on a line of its own holding the bracketed text, its data the code.
    void InsertInstruction(const CString& text, DWORD code);
    bool HasInstructionFields();

    // ---- field protection (ScriptViewKeys.cpp) --------------------------------------------
    // Whether a caret at pos would stand inside a field (after its first character).
    bool HasFieldAt(long pos);
    bool FieldAfterCaret();
    bool FieldBeforeCaret();
    // Whether a field starts just after the character after the caret (the line feed that
    // keeps the field on a line of its own).
    bool FieldAfterNextCharacter();
    void MoveOutOfField(UINT key);
    void DeleteFieldAtCaret();
    void SplitBeforeField();
    void DeleteEmptyLineBefore();
    // Filters one keyboard message; true when it is swallowed (the message may be changed).
    bool FilterKey(MSG* pMsg);

    // ---- paste ----------------------------------------------------------------------------
    void SnapSelectionOutOfFields();
    void DeleteFieldsInSelection();

    // Selection helpers over the control's messages.
    TXPAIR GetSelPair();
    void SetSelPair(long anchor, long caret);
    DWORD FieldAtCaret(UINT msg = 1226);
    bool FieldPos(DWORD id, long& start, long& end);
    CString FieldText(DWORD id);
    void InsertText(LPCSTR text);

    COLORREF m_crTextColor; // the colour of the text-colour button

    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEnable(CCmdUI* pCmdUI);
    afx_msg void OnBookMark();
    afx_msg void OnSpellCheckDocument();
    afx_msg void OnUpdateSpellCheck(CCmdUI* pCmdUI);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnProgramPrompterSpeeds();
    afx_msg void OnUpdateProgramPrompterSpeeds(CCmdUI* pCmdUI);
    afx_msg void OnResetPrompterSpeeds();
    afx_msg void OnTextColor();
    afx_msg void OnBackgroundColor();
    afx_msg void OnColorCombo();
    afx_msg void OnDefaultBlack();
    afx_msg void OnBold();
    afx_msg void OnItalic();
    afx_msg void OnUnderline();

private:
    void ApplyColor(UINT which, COLORREF color);
    // GetReadingCharacters' count, of the text at the control's document revision.
    bool m_readingCountValid = false;
    unsigned m_readingCountRevision = 0;
    long m_readingCount = 0;

protected:
    DECLARE_MESSAGE_MAP()
};
