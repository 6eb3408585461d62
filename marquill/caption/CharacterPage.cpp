/*
 * A property page edits which punctuation characters get replaced in caption output, and by what.
 * Each row of s_rows ties a character to a check box and a one-character edit box. Changes go into
 * m_PageMap, which starts as the application's map. OnApply copies m_PageMap and the "use
 * replacements" switch into the map and flag the page was constructed with. OnInitDialog fills the
 * controls from that map and flag and sets which controls are enabled.
 */
#include "CharacterPage.h"

#include "CaptionSetupResource.h"

// Each row holds the character, the ID of its check box and the ID of its edit box. The backtick
// row uses 1164 and 1165, outside the runs 1101–1131 and 1133–1163, which is why the message map
// gives it ranges of its own.
const CCharacterPage::Row CCharacterPage::s_rows[kRows] = {
    {'!', 1101, 1133}, {'"', 1102, 1134},  {'#', 1103, 1135}, {'$', 1104, 1136},  {'%', 1105, 1137},
    {'&', 1106, 1138}, {'\'', 1107, 1139}, {'(', 1108, 1140}, {')', 1109, 1141},  {'*', 1110, 1142},
    {'+', 1111, 1143}, {',', 1112, 1144},  {'-', 1113, 1145}, {'.', 1114, 1146},  {'/', 1115, 1147},
    {':', 1116, 1148}, {';', 1117, 1149},  {'<', 1118, 1150}, {'=', 1119, 1151},  {'>', 1120, 1152},
    {'?', 1121, 1153}, {'@', 1122, 1154},  {'[', 1123, 1155}, {'\\', 1124, 1156}, {']', 1125, 1157},
    {'^', 1126, 1158}, {'_', 1127, 1159},  {'`', 1164, 1165}, {'{', 1128, 1160},  {'|', 1129, 1161},
    {'}', 1130, 1162}, {'~', 1131, 1163},
};

IMPLEMENT_DYNCREATE(CCharacterPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CCharacterPage, CPropertyPage)
    ON_BN_CLICKED(IDC_CC_USE_REPLACEMENTS, &CCharacterPage::OnUseReplacements)
    ON_CONTROL_RANGE(BN_CLICKED, 1101, 1131, &CCharacterPage::OnCheckChar)
    ON_CONTROL_RANGE(BN_CLICKED, 1164, 1164, &CCharacterPage::OnCheckChar)
    ON_CONTROL_RANGE(EN_CHANGE, 1133, 1163, &CCharacterPage::OnChangeCharEdit)
    ON_CONTROL_RANGE(EN_CHANGE, 1165, 1165, &CCharacterPage::OnChangeCharEdit)
END_MESSAGE_MAP()

CCharacterPage::CCharacterPage() : CCharacterPage(m_ownMap, m_bOwnActive) { }

// m_AppMap and m_bAppActive are written only by StoreCharMap, that is on Apply.
CCharacterPage::CCharacterPage(CCaptionCharMap& appMap, bool& appActive)
    : CPropertyPage(IDD_CAPTION_CHARS), m_AppMap(appMap), m_bAppActive(appActive),
      m_PageMap(appMap), m_bUseReplacements(0), m_RowChecks {}
{ }

CCharacterPage::~CCharacterPage() = default;

// The search is linear over the rows and matches either of a row's controls. It returns -1 for an
// ID that belongs to no row.
int CCharacterPage::RowOfControl(UINT nID)
{
    for (int i = 0; i < kRows; ++i)
        if ((UINT)s_rows[i].nCheckID == nID || (UINT)s_rows[i].nEditID == nID)
            return i;
    return -1;
}

void CCharacterPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_CC_USE_REPLACEMENTS, m_bUseReplacements);
    for (int i = 0; i < kRows; ++i)
        DDX_Check(pDX, s_rows[i].nCheckID, m_RowChecks[i]);
    for (int i = 0; i < kRows; ++i) {
        DDX_Text(pDX, s_rows[i].nEditID, m_RowTexts[i]);
        // DDV_MaxChars limits each box to one character. A longer entry makes UpdateData(TRUE)
        // fail.
        DDV_MaxChars(pDX, m_RowTexts[i], 1);
    }
}

BOOL CCharacterPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // A row is checked when its character is in the map. Its box shows the replacement, or the
    // character itself when the row is unchecked. A zero replacement shows as an empty box.
    m_bUseReplacements = m_bAppActive ? 1 : 0;
    for (int i = 0; i < kRows; ++i) {
        auto found = m_AppMap.find(s_rows[i].ch);
        m_RowChecks[i] = found != m_AppMap.end() ? 1 : 0;
        const char ch = found != m_AppMap.end() ? found->second : s_rows[i].ch;
        m_RowTexts[i] = ch ? CString(ch, 1) : CString();
    }
    UpdateData(FALSE);
    // EnableRows runs after the controls are filled, because it reads m_bUseReplacements and
    // m_RowChecks.
    EnableRows();
    return TRUE;
}

BOOL CCharacterPage::OnApply()
{
    // The page's map reaches the application before the base OnApply clears the page's modified
    // state.
    StoreCharMap();
    return CPropertyPage::OnApply();
}

void CCharacterPage::EnableRows()
{
    for (int i = 0; i < kRows; ++i) {
        if (CWnd* pCheck = GetDlgItem(s_rows[i].nCheckID))
            pCheck->EnableWindow(m_bUseReplacements != 0);
        if (CWnd* pEdit = GetDlgItem(s_rows[i].nEditID))
            pEdit->EnableWindow(m_bUseReplacements != 0 && m_RowChecks[i] != 0);
    }
}

void CCharacterPage::StoreCharMap()
{
    // Clearing before inserting leaves the application's map equal to exactly the page's map, so
    // removed characters do not survive.
    m_AppMap.clear();
    m_AppMap.insert(m_PageMap.begin(), m_PageMap.end());
    m_bAppActive = m_bUseReplacements != 0;
}

void CCharacterPage::OnUseReplacements()
{
    UpdateData(TRUE);
    EnableRows();
    SetModified(TRUE);
}

void CCharacterPage::OnCheckChar(UINT nID)
{
    const int row = RowOfControl(nID);
    // An unknown ID or a refused entry leaves the map untouched.
    if (row < 0 || !UpdateData(TRUE))
        return;
    const char ch = s_rows[row].ch;
    // The character is erased first, so unchecking removes it and checking re-adds it with the
    // current text.
    m_PageMap.erase(ch);
    CWnd* pEdit = GetDlgItem(s_rows[row].nEditID);
    if (m_RowChecks[row]) {
        // An empty box sends a space, as a cleared one does: a zero byte would leave the
        // character out of this run's captions and stand for the character itself once the
        // store is read back.
        m_PageMap[ch] = m_RowTexts[row].IsEmpty() ? ' ' : m_RowTexts[row][0];
        pEdit->EnableWindow(TRUE);
    } else {
        pEdit->EnableWindow(FALSE);
    }
    SetModified(TRUE);
}

void CCharacterPage::OnChangeCharEdit(UINT nID)
{
    const int row = RowOfControl(nID);
    if (row < 0 || !UpdateData(TRUE))
        return;
    // A cleared replacement sends a space rather than nothing.
    if (m_RowTexts[row].IsEmpty())
        m_RowTexts[row] = " ";
    // For example, typing "(" in the box of the '{' row stores the pair '{' → '('.
    m_PageMap[s_rows[row].ch] = m_RowTexts[row][0];
    SetModified(TRUE);
}
