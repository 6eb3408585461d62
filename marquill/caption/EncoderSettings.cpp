/*
 * Shows the closed caption setup as a three-page property sheet (serial port, encoder profile,
 * replacement characters) and writes the results back. RunCloseCaptionSetup fills the port page
 * from the line settings and hands the encoder and character pages the caption data's profile map,
 * selection, character map and switch. It then runs the sheet modally. Only on OK does it copy the
 * port fields back, save the character map and the profiles, and take the pacing and wrap from the
 * encoder page if that page was opened. One message reports a failed save.
 */
#include "EncoderSettings.h"

#include <cstdlib>
#include <vector>

#include "CaptionPageText.h"
#include "CaptionSetupResource.h"
#include "ComPortList.h"

IMPLEMENT_DYNAMIC(CEncoderSettings, CPropertySheet)

BEGIN_MESSAGE_MAP(CEncoderSettings, CPropertySheet)
END_MESSAGE_MAP()

CEncoderSettings::CEncoderSettings(CCaptionCharMap& charMap, bool& charMapActive,
                                   CEncoderProfileMap& profiles, std::string& selectedProfile,
                                   CWnd* pParentWnd)
    : CPropertySheet(IDS_CAPTION_SHEET, pParentWnd), m_EncoderPage(profiles, selectedProfile),
      m_CharacterPage(charMap, charMapActive)
{
    // The order of these calls is the order of the sheet's tabs.
    AddPage(&m_PortPage);
    AddPage(&m_EncoderPage);
    AddPage(&m_CharacterPage);
}

CEncoderSettings::~CEncoderSettings() = default;

namespace {
// The property sheet's Apply button (the system's sheet gives it this id).
const int kApplyButton = 0x3021;
} // namespace

BOOL CEncoderSettings::OnInitDialog()
{
    // The base call runs first because it creates the sheet's windows, the Apply button among
    // them, before they are retitled.
    const BOOL bResult = CPropertySheet::OnInitDialog();
    SetWindowText("Closed Caption Setup");
    // The system's "&Apply" shares its key with the port page's "P&arity:".
    if (CWnd* apply = GetDlgItem(kApplyButton))
        apply->SetWindowText("Appl&y");
    return bResult;
}

// Returns DoModal's result; for anything but IDOK neither the line settings nor the store are
// touched.
INT_PTR RunCloseCaptionSetup(CCaptionData& data, CCaptionLineSettings& line, CWnd* pParentWnd)
{
    std::vector<int> ports;
    // The ports are enumerated before the sheet is built so the port page can list them.
    EnumerateComPorts(ports);

    CEncoderSettings sheet(data.m_CharMap, data.m_bCharMapActive, data.m_EncoderProfiles,
                           data.m_SelectedProfile, pParentWnd);
    CPortPage& port = sheet.m_PortPage;
    port.m_Ports = ports;
    // The line keeps only the port number, which the page shows with its prefix: "7" shows as "COM
    // 7".
    port.m_strPort.Format("COM %s", line.Port.c_str());
    port.m_strDataBits = line.Data.c_str();
    port.m_strStopBits = line.Stop.c_str();
    port.m_strParity = line.Parity.c_str();
    port.m_strBaudRate = line.Baud.c_str();
    port.m_strFlow = line.Flow.c_str();

    const INT_PTR nResult = sheet.DoModal();
    if (nResult != IDOK)
        return nResult;

    // Ports 10 and above keep their whole number ("COM 12" is "12").
    line.Port = PortSettingFromEntry((LPCSTR)port.m_strPort);
    line.Data = (LPCSTR)port.m_strDataBits;
    line.Stop = (LPCSTR)port.m_strStopBits;
    line.Parity = (LPCSTR)port.m_strParity;
    line.Baud = (LPCSTR)port.m_strBaudRate;
    line.Flow = (LPCSTR)port.m_strFlow;

    // Both saves run even when the first fails, and their results are combined into the one
    // warning below.
    const bool bCharsSaved = data.SaveCaptionCharMap();
    const bool bProfilesSaved = data.SaveEncoderProfiles();

    // The encoder page's values are the profile it showed; a page never opened has none.
    const CEncoderPage& encoder = sheet.m_EncoderPage;
    if (encoder.m_bOpened) {
        line.Pacing = encoder.m_nCharPacing;
        line.WPMPacing = encoder.m_nWPMPacing;
        // atoi gives 0 for text that starts with no number: "28" is 28, and "abc" is 0.
        line.Wrap = atoi(encoder.m_strLineLength);
    }

    if (!bCharsSaved || !bProfilesSaved)
        AfxMessageBox("The closed caption settings could not be saved for this machine.\n"
                      "Saving them needs the right to change the machine's settings.",
                      MB_ICONEXCLAMATION);
    return nResult;
}
