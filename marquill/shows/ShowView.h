// CShowView: the program's one show view (it lives in the rundown bar). It keeps the
// show's file life (New, Open, Save, Save As, Close and the show file), fills in the
// rundown's callbacks to the editor, carries the show commands and keeps its rows' reading
// times up to date with the editor. Prompting the show or one of its scripts is prompting's
// (prompting/PromptCommands.h), which reads the rows through the view's public members.
//
// Implemented in ShowView.cpp (the show's file life) and ShowViewCommands.cpp (commands and
// the rundown's callbacks).
#pragma once
#include "framework.h"

#include "rundown/RundownView.h"

#include <string>

class CShowView : public CRundownView
{
    DECLARE_DYNCREATE(CShowView)
public:
    CShowView();
    ~CShowView() override;

    void OnInitialUpdate() override;

    // ---- the rundown's callbacks ----
    void OpenScript(CString& strPath) override;
    void ChangeBreakTime(long nPosition) override;
    void ChangeGridField(long nRow, long nCol) override;
    int MakeNewFile(CString* pPath) override;
    int GetFileName(CString& strPath) override;

    // ---- the show's file life (ShowView.cpp) ----
    void OnNewShow();
    void OnOpenShow();
    BOOL OnSaveShow();
    void OnSaveShowAs();
    // Closes the open show: one with a path is saved without asking; a modified one never
    // saved asks "Save Changes to Current Show" with nType. A show whose file cannot be
    // written closes all the same when it holds nothing its file does not; one with changes
    // asks (with nType) to save it under another name, to close it without saving, or to
    // keep it open. FALSE when the user keeps the show open (it then stays as it was).
    BOOL CloseShow(UINT nType);
    // Writes the show to its path. FALSE, after saying so, when it could not be written
    // (the file there is then as it was).
    BOOL SaveShow();
    // The same without a word: FALSE with the cause in strError.
    BOOL WriteShowFile(CString& strError);
    // Whether the show holds just what its file held when it was last read or written.
    bool MatchesItsFile();
    // Reads the show file at strPath into the show. FALSE, after saying so, when it does
    // not read; the show is then untouched.
    BOOL LoadShow(const CString& strPath);
    // A script row whose file is gone is pointed to a file of that name in the show's
    // folder, or to one the user picks, or left without a file.
    void CheckScriptFile(CFileInfo* pRow);
    // The view's tab shows the text, "Rundown" when it is empty.
    void UpdateTabCaption(const CString& strText);
    // The show file dialog (open or save) in the documents folder; TRUE with a path.
    BOOL PromptShowFileName(BOOL bOpen, CString& strPath, CWnd* pOwner);

    // ---- commands and helpers (ShowViewCommands.cpp) ----
    void RefreshRundown(int bRebuild);
    void TileDocuments();
    void OnNumberScripts();
    void OnNewShowScript();
    void OnAddShowScript();
    void OnOpenShowScript();
    void OnRemoveShowScript();
    void OnAddBreak();
    void OnColumnInformation();
    void OnChangeFile();
    void OnUpdateShowOpen(CCmdUI* pCmdUI);
    void OnUpdateAlwaysOn(CCmdUI* pCmdUI);
    void OnUpdateSave(CCmdUI* pCmdUI);
    // The editor saved or closed a script: every row naming it takes its reading time.
    LRESULT OnScriptUpdated(WPARAM, LPARAM);
    // Every script row naming the file (in whatever case) takes the reading time, and its
    // TTL is worked out again. The cumulative times are left to the caller. True when a
    // row's time changed.
    bool SetScriptReadingTime(const CString& strPath, const CString& strERT);
    // The row takes the reading time of its file's text (as the editor gives it once the
    // file is open); a row whose file cannot be read keeps its time.
    void TakeFileReadingTime(CFileInfo* pRow);
    // The script rows added since the record number was handed out take their files'
    // reading times; the cumulative times are worked out again.
    void TakeAddedRowsReadingTimes(long nLastRecNo);
    LRESULT OnAnswerOne(WPARAM, LPARAM) { return 1; }
    LRESULT OnAnswerZero(WPARAM, LPARAM) { return 0; }

    // ---- show state ----
    int m_bModified;
    CString m_strShowFolder; // drive and folder of the show last opened

protected:
    void MarkModified() { m_bModified = 1; }
    // Puts a read show in place of the current one.
    void InstallShow(const CColInfo& header, CObList& rows);
    // Before a show with a path closes: saved to it, or (it cannot be written there and has
    // changes) saved elsewhere or let go as the user says; FALSE when the user keeps it.
    BOOL SaveBeforeClosing(UINT nType);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnDestroy();
    bool m_bEnding; // the view's window is being destroyed
    // The show's file as the show last read or wrote it (empty before either).
    std::string m_strFileImage;
    DECLARE_MESSAGE_MAP()
};
