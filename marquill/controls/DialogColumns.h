// A dialog laid out in columns of group boxes, closed up around what it hides: a hidden group
// (or one whose controls are all hidden) gives its room to the groups under it, a row whose
// controls are all hidden gives its room to the rows under it in its group, and the dialog
// takes the height of what stays. The positions are always worked out from where the template
// put each control, so the dialog can be arranged again after it shows or hides controls.
#pragma once
#include "framework.h"

#include <vector>

class CDialogColumns
{
public:
    // Takes every control of the dialog where its template put it (call once, in
    // OnInitDialog, before anything moves).
    void Capture(CWnd* pDialog);
    // Places the controls after the dialog's show and hide decisions.
    void Arrange();

private:
    struct Item
    {
        HWND hWnd;
        CRect rect; // in the dialog's client area, as the template put it
        int group; // the index of the group box holding it, -1 for none
        bool isGroup;
    };
    CWnd* m_pDialog = nullptr;
    std::vector<Item> m_items;
    int m_clientHeight = 0; // as the template made it
};
