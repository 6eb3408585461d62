// The prompter font command through the modal seam: the dialog opens on the prompter's font
// and text colour with our sample text; OK takes the chosen font and colour, Cancel nothing.
// A face that is not installed opens on the face the prompter draws with, never a vertical
// one, and stays the setting until the user picks another.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AppTestSupport.h"
#include "MarquillResource.h"
#include "prompting/PFontDialog.h"

#include <dlgs.h> // after the system headers it needs

namespace {

TEST_F(AppFixture, TheFontDialogShowsOurSampleOnThePrompterFont)
{
    std::strcpy(m_app.m_lfPrompter.lfFaceName, "Arial");
    m_app.m_lfPrompter.lfHeight = -40;
    m_app.m_crFontColor = RGB(0, 0, 255);
    bool bShown = false;
    AFX_MODAL_ANSWERER previous = AfxSetModalAnswerer([&](const AFX_MODAL_REQUEST& request) {
        EXPECT_EQ(request.nKind, afxModalCommonDialog);
        return AFX_MODAL_REPLY::Script([&](CWnd* pDlg) {
            bShown = true;
            char sample[64] = {};
            ::GetDlgItemTextA(pDlg->m_hWnd, CPFontDialog::kSampleControl, sample, sizeof sample);
            EXPECT_STREQ(sample, "Marquill");
            pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                              (LPARAM)::GetDlgItem(pDlg->m_hWnd, IDCANCEL));
        });
    });
    const LOGFONT before = m_app.m_lfPrompter;
    m_app.OnCmdMsg(IDM_PROMPTER_FONT, CN_COMMAND, nullptr, nullptr);
    AfxSetModalAnswerer(previous);
    EXPECT_TRUE(bShown);
    EXPECT_EQ(std::memcmp(&before, &m_app.m_lfPrompter, sizeof before), 0);
    EXPECT_EQ(m_app.m_crFontColor, RGB(0, 0, 255));
}

TEST_F(AppFixture, OkTakesTheChosenFontAndColour)
{
    std::strcpy(m_app.m_lfPrompter.lfFaceName, "Arial");
    m_app.m_crFontColor = RGB(0, 0, 0);
    AFX_MODAL_ANSWERER previous = AfxSetModalAnswerer([&](const AFX_MODAL_REQUEST& request) {
        CFontDialog* pDialog = dynamic_cast<CFontDialog*>(request.pObject);
        EXPECT_NE(pDialog, nullptr);
        if (pDialog) {
            EXPECT_STREQ(pDialog->m_cf.lpLogFont->lfFaceName, "Arial");
            EXPECT_EQ(pDialog->m_cf.rgbColors, RGB(0, 0, 0));
            EXPECT_EQ(pDialog->m_cf.Flags & (CF_SCREENFONTS | CF_EFFECTS),
                      DWORD(CF_SCREENFONTS | CF_EFFECTS));
            std::strcpy(pDialog->m_lf.lfFaceName, "Courier New");
            pDialog->m_lf.lfHeight = -64;
            pDialog->m_cf.rgbColors = RGB(255, 255, 0);
        }
        return AFX_MODAL_REPLY::Answer(IDOK);
    });
    m_app.OnCmdMsg(IDM_PROMPTER_FONT, CN_COMMAND, nullptr, nullptr);
    AfxSetModalAnswerer(previous);
    EXPECT_STREQ(m_app.m_lfPrompter.lfFaceName, "Courier New");
    EXPECT_EQ(m_app.m_lfPrompter.lfHeight, -64);
    EXPECT_EQ(m_app.m_crFontColor, RGB(255, 255, 0));
}

TEST_F(AppFixture, TheFontDialogOpensAtTheStoredFontsPointSize)
{
    // Sizes in the dialog's list, between its entries and beyond its largest.
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // Faces installed and one that is not (the program's own default face).
    const struct
    {
        const char* face;
        int points;
    } cases[] = {{"Arial", 12},  {"Arial", 30},        {"Arial", 100},
                 {"Arial", 160}, {"QEL Prompter", 48}, {"QEL Prompter", 20}};
    for (const auto& c : cases) {
        const int points = c.points;
        SCOPED_TRACE(testing::Message() << c.face << " " << points);
        std::strcpy(m_app.m_lfPrompter.lfFaceName, c.face);
        m_app.m_lfPrompter.lfHeight = -::MulDiv(points, dpi, 72);
        m_app.m_lfPrompter.lfWidth = 0;
        m_app.m_lfPrompter.lfWeight = FW_NORMAL;
        std::string shown;
        AFX_MODAL_ANSWERER previous = AfxSetModalAnswerer([&](const AFX_MODAL_REQUEST&) {
            return AFX_MODAL_REPLY::Script([&](CWnd* pDlg) {
                char size[16] = {};
                ::GetDlgItemTextA(pDlg->m_hWnd, cmb3, size, sizeof size);
                shown = size;
                pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                  (LPARAM)::GetDlgItem(pDlg->m_hWnd, IDOK));
            });
        });
        const LONG before = m_app.m_lfPrompter.lfHeight;
        m_app.OnCmdMsg(IDM_PROMPTER_FONT, CN_COMMAND, nullptr, nullptr);
        AfxSetModalAnswerer(previous);
        EXPECT_EQ(shown, std::to_string(points));
        // OK without a change keeps the size.
        EXPECT_EQ(m_app.m_lfPrompter.lfHeight, before);
    }
}

} // namespace

namespace {

// The face the system draws a font with (the font mapper's choice for its face).
std::string DrawnFace(const LOGFONTA& lf)
{
    HDC screen = ::GetDC(nullptr);
    HFONT font = ::CreateFontIndirectA(&lf);
    HGDIOBJ old = ::SelectObject(screen, font);
    char face[LF_FACESIZE] = {};
    ::GetTextFaceA(screen, LF_FACESIZE, face);
    ::SelectObject(screen, old);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, screen);
    return face;
}

std::string FaceBoxText(CWnd* pDlg)
{
    char face[LF_FACESIZE] = {};
    ::GetDlgItemTextA(pDlg->m_hWnd, cmb1, face, sizeof face);
    return face;
}

// Picks the list's first upright face other than the one shown, as a click in the list does;
// returns it.
std::string PickAnotherFace(CWnd* pDlg)
{
    HWND list = ::GetDlgItem(pDlg->m_hWnd, cmb1);
    const std::string shown = FaceBoxText(pDlg);
    const int count = (int)::SendMessageA(list, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        char face[LF_FACESIZE * 2] = {};
        ::SendMessageA(list, CB_GETLBTEXT, (WPARAM)i, (LPARAM)face);
        if (face[0] == '@' || shown == face)
            continue;
        ::SendMessageA(list, CB_SETCURSEL, (WPARAM)i, 0);
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), (LPARAM)list);
        return face;
    }
    return std::string();
}

} // namespace

TEST_F(AppFixture, AFaceNotInstalledOpensOnTheFaceThePrompterDrawsWith)
{
    // The program's default face (not installed here), and one that asks for a vertical face.
    for (const char* face : {"QEL Prompter", "@QEL Prompter"}) {
        SCOPED_TRACE(face);
        for (bool pick : {false, true}) {
            SCOPED_TRACE(pick ? "another face picked" : "OK on the face shown");
            std::strcpy(m_app.m_lfPrompter.lfFaceName, face);
            m_app.m_lfPrompter.lfHeight = -64;
            m_app.m_lfPrompter.lfWeight = FW_NORMAL;
            m_app.m_lfPrompter.lfCharSet = DEFAULT_CHARSET;
            std::string drawn = DrawnFace(m_app.m_lfPrompter);
            drawn.erase(0, drawn.find_first_not_of('@'));
            std::string shown, picked;
            AFX_MODAL_ANSWERER previous = AfxSetModalAnswerer([&](const AFX_MODAL_REQUEST&) {
                return AFX_MODAL_REPLY::Script([&](CWnd* pDlg) {
                    shown = FaceBoxText(pDlg);
                    if (pick)
                        picked = PickAnotherFace(pDlg);
                    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                      (LPARAM)::GetDlgItem(pDlg->m_hWnd, IDOK));
                });
            });
            m_app.OnCmdMsg(IDM_PROMPTER_FONT, CN_COMMAND, nullptr, nullptr);
            AfxSetModalAnswerer(previous);
            ASSERT_FALSE(drawn.empty());
            EXPECT_EQ(shown, drawn);
            if (!pick) {
                // The setting keeps its face (and the size it had).
                EXPECT_STREQ(m_app.m_lfPrompter.lfFaceName, face);
                EXPECT_EQ(m_app.m_lfPrompter.lfHeight, -64);
            } else {
                ASSERT_FALSE(picked.empty());
                EXPECT_EQ(std::string(m_app.m_lfPrompter.lfFaceName), picked);
            }
        }
    }
}
