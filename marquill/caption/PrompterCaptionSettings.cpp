/*
 * Copies the saved caption settings into a prompter window. The replacement map is copied only
 * when it is switched on, and the selected profile's strings and numbers only when the selection
 * names a stored profile. Otherwise the prompter keeps what it had. The serial line's fields are
 * copied every time.
 */
#include "PrompterCaptionSettings.h"

#include <list>
#include <utility>

#include "PromptBaseWnd.h"

namespace {

// A byte string as the prompter keeps it (raw bytes; the store holds no zero byte).
CString ProfileText(const std::string& bytes) { return CString(bytes.c_str(), (int)bytes.size()); }

} // namespace

void ApplyCaptionSettings(CPromptBaseWnd& prompter, const CCaptionData& data,
                          const CCaptionLineSettings& line)
{
    if (data.m_bCharMapActive) {
        // The map's pairs go into a list in the map's own order, since SetCCMap takes a list.
        std::list<std::pair<char, char>> pairs(data.m_CharMap.begin(), data.m_CharMap.end());
        prompter.SetCCMap(&pairs);
    }
    // SelectedEncoderProfile returns null when the selected title is not in the map.
    if (const CEncoderProfile* profile = data.SelectedEncoderProfile()) {
        prompter.m_strCCInit = ProfileText(profile->INIT);
        prompter.m_strCCBOL = ProfileText(profile->BOL);
        prompter.m_strCCEOL = ProfileText(profile->EOL);
        prompter.m_strCCReset = ProfileText(profile->Reset);
        prompter.m_nCCLineLength = profile->Wrap;
        prompter.m_nCCPacing = profile->Pacing;
        prompter.m_nCCWPMPacing = profile->WPMPacing;
    }
    prompter.m_strCCPort = line.Port.c_str();
    prompter.m_strCCFlow = line.Flow.c_str();
    prompter.m_strCCData = line.Data.c_str();
    prompter.m_strCCStop = line.Stop.c_str();
    prompter.m_strCCParity = line.Parity.c_str();
    prompter.m_strCCBaud = line.Baud.c_str();
}
