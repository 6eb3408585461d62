// The rich-text view takes its own commands and no other: its ids leave gaps (the zoom ids
// skip two numbers, the style and alignment ids every other one) that a program gives its
// own commands, which must pass the view by to reach their handlers.
#include "DocViewTestSupport.h"

#include <set>

TEST(TXViewCommands, TheViewTakesItsOwnCommandsAndNoneBetweenThem)
{
    TxProgram program;
    ASSERT_NE(program.frame, nullptr);
    CTXDoc* doc = program.NewDocument();
    ASSERT_NE(doc, nullptr);
    CTXView* view = doc->GetTXView();
    ASSERT_NE(view, nullptr);
    const std::set<UINT> own = {ID_FILE_PRINT,
                                ID_FILE_PRINT_DIRECT,
                                ID_FILE_PRINT_PREVIEW,
                                ID_EDIT_UNDO,
                                ID_EDIT_REDO,
                                ID_EDIT_CUT,
                                ID_EDIT_COPY,
                                ID_EDIT_PASTE,
                                ID_EDIT_PASTE_SPECIAL,
                                ID_EDIT_CLEAR,
                                ID_EDIT_SELECT_ALL,
                                ID_EDIT_FIND,
                                ID_EDIT_REPLACE,
                                ID_EDIT_REPEAT,
                                ID_FORMAT_FONT,
                                ID_TX_FORMAT_CHAR,
                                ID_TX_INSERT_TARGET,
                                ID_TX_INSERT_HYPERLINK,
                                ID_TX_INSERT_IMAGE_FIXED,
                                ID_TX_INSERT_IMAGE_CHAR,
                                ID_TX_INSERT_OBJECT_FIXED,
                                ID_TX_INSERT_OBJECT_CHAR,
                                ID_TX_TABLE_INSERT,
                                ID_TX_TABLE_ATTR,
                                ID_TX_TABLE_DELROWS,
                                ID_TX_TABLE_GRIDLINES,
                                ID_TX_FORMAT_PARAGRAPH,
                                ID_TX_INSERT_PAGEBREAK,
                                ID_TX_ALIGN_LEFT,
                                ID_TX_ALIGN_CENTER,
                                ID_TX_ALIGN_RIGHT,
                                ID_TX_ALIGN_JUSTIFY,
                                ID_TX_VIEW_NORMAL,
                                ID_TX_VIEW_PAGELAYOUT,
                                ID_TX_VIEW_CENTEREDLAYOUT,
                                ID_TX_ZOOM_25,
                                ID_TX_ZOOM_50,
                                ID_TX_ZOOM_75,
                                ID_TX_ZOOM_100,
                                ID_TX_ZOOM_150,
                                ID_TX_ZOOM_200,
                                ID_TX_ZOOM_300,
                                ID_TX_ZOOM_WIDTH,
                                ID_TX_ZOOM_PAGE,
                                ID_TX_BOLD,
                                ID_TX_ITALIC,
                                ID_TX_UNDERLINE};
    // Every command id a program may use (from 0x8000) and the framework's own.
    for (UINT id = 0x8000; id <= 0xEFFF; ++id) {
        // The view's own tables only (not its document's).
        AFX_CMDHANDLERINFO info = {};
        const bool command = view->CCmdTarget::OnCmdMsg(id, CN_COMMAND, nullptr, &info) != FALSE;
        EXPECT_EQ(command, own.count(id) == 1)
            << id << (command ? " is taken by the view" : " is not taken by the view");
        CCmdUI state;
        state.m_nID = id;
        const bool update =
            view->CCmdTarget::OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, &info) != FALSE;
        if (update) {
            EXPECT_EQ(own.count(id), 1u) << id << " is enabled or checked by the view";
        }
    }
}
