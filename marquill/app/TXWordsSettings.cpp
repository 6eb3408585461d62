// The application profile: sections Prompter, Application, User, SpeedKeys and Captioner
// under HKEY_CURRENT_USER\Software\QEL\Television\Apps\Marquill.
#include "TXWords.h"

#include "caption/CaptionLineSettings.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Section names under the application's profile key; the screen and PowerPoint keys are kept in
// the Prompter section too.
const char kPrompter[] = "Prompter";
const char kApplication[] = "Application";
const char kUser[] = "User";
const char kSpeedKeys[] = "SpeedKeys";
const char kCaptioner[] = "Captioner";

// Default encoder strings of the Captioner section (bytes, no terminator).
const char kDefaultEncoderEOL[] = "\x0D";
// These strings serve both SetDefaultSettings and the Captioner key defaults below, so a fresh
// profile and a missing key give the same encoder strings.
const char kDefaultEncoderReset[] = "\x03\x01\x33\x20\x33\x0D\x14\x2C\x03\x01\x37";
const char kDefaultEncoderInit[] = "\x03\x01\x33\x20\x33\x0D\x03\x01\x36\x01\x4E\x33\x0D";

// The 48-point "QEL Prompter" font as the screen gives it.
LOGFONT DefaultPrompterFont()
{
    // A negative height asks for a character height: at 96 dots per inch, MulDiv(48, 96, 72) gives
    // 64, stored as -64.
    LOGFONT lf = {};
    HDC hdc = ::GetDC(nullptr);
    lf.lfHeight = -::MulDiv(48, ::GetDeviceCaps(hdc, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, hdc);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, "QEL Prompter", LF_FACESIZE);
    // Creating the font and reading it back stores the fields the font mapper filled in; if either
    // step fails, the requested LOGFONT is returned as built.
    HFONT font = ::CreateFontIndirectA(&lf);
    if (font) {
        LOGFONT created = {};
        if (::GetObjectA(font, sizeof created, &created) == sizeof created)
            lf = created;
        ::DeleteObject(font);
    }
    return lf;
}

} // namespace

// The integer defaults here match those of the key tables below (FontSize 80, LineSpacing 10,
// DefaultSpeed 3, WindowState 1, ReadingSpeed 180), so a missing key reads back as the fresh
// value.
void CTXWordsApp::SetDefaultSettings()
{
    m_nWindowState = 1;
    m_nAppLeft = m_nAppTop = m_nAppWidth = m_nAppHeight = 0;

    m_nFontSize = 80;
    m_lfPrompter = DefaultPrompterFont();
    m_crFontColor = RGB(0, 0, 0);
    m_crBackColor = RGB(255, 255, 255);
    m_crPointerColor = RGB(0, 255, 0);
    m_nPointerPosition = m_nMarkerType = m_nBorder = 0;
    m_bMouseMotion = 1;
    m_bHas1mbVideo = m_bMonoBitmap = m_bCenterText = 0;
    m_bStopWatch = m_nStopWatchPosition = m_bStopWatchContinuous = 0;
    m_bForegroundScreenActive = m_nFGScreenSize = m_bFGRightJustified = 0;
    m_nLineSpacing = 10;
    m_bMirrorImage = m_bReverseImage = 0;
    m_bRemoveBlanks = 1;
    m_nDefaultSpeed = 3;
    m_bDoBreaks = m_bAutoContinue = m_bShowBreakTime = m_bDoCaption = 0;
    m_bShowCCAP = m_bShowPRMPTCAP = 0;
    m_bPromptBlankPar = m_bPromptRightJust = m_bPromptROTL = m_bPromptContinous = 0;
    m_bUseCentiseconds = 0;
    m_bDualScreen = m_bWindowPrompter = m_nPrompterScreen = 0;
    m_bShowPPInst = m_bShowBullets = 0;
    m_nDefaultScreen = 1;
    m_nPPX = m_nPPY = m_nPPCx = m_nPPCy = 0;

    m_nReadingSpeed = 180;
    m_SpeedKeys = DefaultSpeedKeys();

    m_nCaptionWPM = 0;
    // A default-built line takes its values from the same constants the Captioner key table uses.
    SetCaptionLine(CCaptionLineSettings()); // the line and encoder numbers
    m_strEncoderEOL = kDefaultEncoderEOL;
    m_strEncoderBOL = "";
    m_strEncoderReset = kDefaultEncoderReset;
    m_strEncoderInit = kDefaultEncoderInit;
}

// The Captioner section is read before the encoder profiles and replacement characters of the base
// caption data; m_bSettingsLoaded is set last, so an exception in any step leaves it false.
void CTXWordsApp::LoadSettings()
{
    LoadPrompterSettings();
    LoadWindowPlacement();
    LoadCaptionerSettings();
    LoadEncoderProfiles();
    LoadCaptionCharMap();
    m_nReadingSpeed = (int)GetProfileInt(kUser, "ReadingSpeed", 180);
    LoadScreenSettings();
    LoadSpeedKeys();
    LoadPowerPointSettings();
    m_bSettingsLoaded = true;
}

// Writes only the per-user sections, not the encoder profiles or replacement characters, and does
// not itself test m_bSettingsLoaded.
void CTXWordsApp::SaveSettings()
{
    SavePrompterSettings();
    SaveCaptionerSettings();
    SaveWindowPlacement();
    WriteProfileInt(kUser, "ReadingSpeed", m_nReadingSpeed);
    SaveScreenSettings();
    SaveSpeedKeys();
    SavePowerPointSettings();
}

// The floor applies on each read, not to the stored value: a stored 0 gives 60, a stored 200 gives
// 200.
int CTXWordsApp::GetReadingSpeed() const { return std::max(m_nReadingSpeed, 60); }

namespace {

// A binary value of exactly the expected size, else false (the default stays).
bool ReadExactBinary(CWinApp* app, LPCSTR section, LPCSTR entry, void* out, UINT size)
{
    // GetProfileBinary allocates the buffer with new[]; the unique_ptr frees it on every path
    // below, including a size mismatch.
    LPBYTE data = nullptr;
    UINT bytes = 0;
    if (!app->GetProfileBinary(section, entry, &data, &bytes))
        return false;
    std::unique_ptr<BYTE[]> owned(data);
    // Only an exact byte count is accepted, so a value written for a differently sized structure
    // leaves the caller's default in place.
    if (bytes != size)
        return false;
    memcpy(out, data, size);
    return true;
}

// A pointer to member lets one table drive both loading and saving, so each key's name and default
// are written once; renaming a key makes users' stored values unreadable.
struct IntKey
{
    const char* name;
    int CTXWordsApp::*member;
    int def; // the value when the key is absent
};

// The Prompter section's integers, in the order they are written.
const IntKey kPrompterInts[] = {
    {"FontSize", &CTXWordsApp::m_nFontSize, 80},
    {"PointerPosition", &CTXWordsApp::m_nPointerPosition, 0},
    {"MarkerType", &CTXWordsApp::m_nMarkerType, 0},
    {"Border", &CTXWordsApp::m_nBorder, 0},
    {"MouseMotion", &CTXWordsApp::m_bMouseMotion, 1},
    {"Has1mbVideo", &CTXWordsApp::m_bHas1mbVideo, 0},
    {"MonoBitmap", &CTXWordsApp::m_bMonoBitmap, 0},
    {"CenterText", &CTXWordsApp::m_bCenterText, 0},
    {"StopWatch", &CTXWordsApp::m_bStopWatch, 0},
    {"StopWatchPosition", &CTXWordsApp::m_nStopWatchPosition, 0},
    {"StopWatchContinuious", &CTXWordsApp::m_bStopWatchContinuous, 0},
    {"ForegroundScreenActive", &CTXWordsApp::m_bForegroundScreenActive, 0},
    {"FGScreenSize", &CTXWordsApp::m_nFGScreenSize, 0},
    {"FGRightJustified", &CTXWordsApp::m_bFGRightJustified, 0},
    {"LineSpacing", &CTXWordsApp::m_nLineSpacing, 10},
    {"MirrorImage", &CTXWordsApp::m_bMirrorImage, 0},
    {"ReverseImage", &CTXWordsApp::m_bReverseImage, 0},
    {"RemoveBlanks", &CTXWordsApp::m_bRemoveBlanks, 1},
    {"DefaultSpeed", &CTXWordsApp::m_nDefaultSpeed, 3},
    {"DoBreaks", &CTXWordsApp::m_bDoBreaks, 0},
    {"AutoContinue", &CTXWordsApp::m_bAutoContinue, 0},
    {"ShowBreakTime", &CTXWordsApp::m_bShowBreakTime, 0},
    {"DoCaption", &CTXWordsApp::m_bDoCaption, 0},
    {"ShowCCAP", &CTXWordsApp::m_bShowCCAP, 0},
    {"ShowPRMPTCAP", &CTXWordsApp::m_bShowPRMPTCAP, 0},
    {"PromptBlankPar", &CTXWordsApp::m_bPromptBlankPar, 0},
    {"PromptRightJust", &CTXWordsApp::m_bPromptRightJust, 0},
    {"PromptROTL", &CTXWordsApp::m_bPromptROTL, 0},
    {"PromptContinous", &CTXWordsApp::m_bPromptContinous, 0},
};

// These keys are kept in the Prompter section but are read and written by their own functions.
const IntKey kScreenInts[] = {
    {"DualScreen", &CTXWordsApp::m_bDualScreen, 0},
    {"WindowPrompter", &CTXWordsApp::m_bWindowPrompter, 0},
    {"PrompterScreen", &CTXWordsApp::m_nPrompterScreen, 0},
};

const IntKey kPowerPointInts[] = {
    {"ShowPPInst", &CTXWordsApp::m_bShowPPInst, 0},
    {"ShowBullets", &CTXWordsApp::m_bShowBullets, 0},
    {"DefaultScreen", &CTXWordsApp::m_nDefaultScreen, 1},
    {"PPX", &CTXWordsApp::m_nPPX, 0},
    {"PPY", &CTXWordsApp::m_nPPY, 0},
    {"PPCx", &CTXWordsApp::m_nPPCx, 0},
    {"PPCy", &CTXWordsApp::m_nPPCy, 0},
};

// The frame's width and height are stored under the "_bottom" and "_right" keys.
const IntKey kPlacementInts[] = {
    {"appLocation_top", &CTXWordsApp::m_nAppTop, 0},
    {"appLocation_bottom", &CTXWordsApp::m_nAppHeight, 0},
    {"appLocation_left", &CTXWordsApp::m_nAppLeft, 0},
    {"appLocation_right", &CTXWordsApp::m_nAppWidth, 0},
    {"WindowState", &CTXWordsApp::m_nWindowState, 1},
};

template<size_t N>
void LoadInts(CTXWordsApp* app, LPCSTR section, const IntKey (&keys)[N])
{
    // GetProfileInt returns UINT; the cast back to int restores negative values stored by
    // WriteProfileInt.
    for (const IntKey& key : keys)
        app->*key.member = (int)app->GetProfileInt(section, key.name, key.def);
}

template<size_t N>
void SaveInts(CTXWordsApp* app, LPCSTR section, const IntKey (&keys)[N])
{
    for (const IntKey& key : keys)
        app->WriteProfileInt(section, key.name, app->*key.member);
}

} // namespace

void CTXWordsApp::LoadPrompterSettings()
{
    // A value of the wrong length is not a font or a colour: the default is used.
    LOGFONT lf;
    // Colours and font are read before the integers; each falls back on its own default.
    m_lfPrompter =
        ReadExactBinary(this, kPrompter, "Font", &lf, sizeof lf) ? lf : DefaultPrompterFont();
    COLORREF color;
    m_crFontColor =
        ReadExactBinary(this, kPrompter, "FontColor", &color, sizeof color) ? color : RGB(0, 0, 0);
    m_crBackColor = ReadExactBinary(this, kPrompter, "BackColor", &color, sizeof color)
        ? color
        : RGB(255, 255, 255);
    m_crPointerColor = ReadExactBinary(this, kPrompter, "PointerColor", &color, sizeof color)
        ? color
        : RGB(0, 255, 0);
    // The integers come after the font and colours; FontSize is read independently of the font's
    // own height.
    LoadInts(this, kPrompter, kPrompterInts);
}

void CTXWordsApp::SavePrompterSettings()
{
    SaveInts(this, kPrompter, kPrompterInts);
    WriteProfileBinary(kPrompter, "Font", (LPBYTE)&m_lfPrompter, sizeof m_lfPrompter);
    WriteProfileBinary(kPrompter, "FontColor", (LPBYTE)&m_crFontColor, sizeof m_crFontColor);
    WriteProfileBinary(kPrompter, "BackColor", (LPBYTE)&m_crBackColor, sizeof m_crBackColor);
    WriteProfileBinary(kPrompter, "PointerColor", (LPBYTE)&m_crPointerColor,
                       sizeof m_crPointerColor);
    WriteProfileInt(kPrompter, "UseCentiseconds", m_bUseCentiseconds);
}

void CTXWordsApp::LoadWindowPlacement() { LoadInts(this, kApplication, kPlacementInts); }

void CTXWordsApp::SaveWindowPlacement() { SaveInts(this, kApplication, kPlacementInts); }

void CTXWordsApp::LoadScreenSettings() { LoadInts(this, kPrompter, kScreenInts); }

void CTXWordsApp::SaveScreenSettings() { SaveInts(this, kPrompter, kScreenInts); }

void CTXWordsApp::LoadPowerPointSettings() { LoadInts(this, kPrompter, kPowerPointInts); }

void CTXWordsApp::SavePowerPointSettings() { SaveInts(this, kPrompter, kPowerPointInts); }

void CTXWordsApp::LoadSpeedKeys()
{
    // The table starts from the defaults and each absent entry yields its packed default, which is
    // unpacked just like a stored value.
    const SpeedKeyTable defaults = DefaultSpeedKeys();
    m_SpeedKeys = defaults;
    for (int i = 0; i < kSpeedKeyCount; ++i)
        m_SpeedKeys[i] = UnpackSpeedKey(
            (int)GetProfileInt(kSpeedKeys, kSpeedKeyNames[i], PackSpeedKey(defaults[i])));
}

void CTXWordsApp::SaveSpeedKeys()
{
    const SpeedKeyTable defaults = DefaultSpeedKeys();
    // All kSpeedKeyCount entries are always written; if the table is shorter, the missing entries
    // are written from the defaults.
    for (int i = 0; i < kSpeedKeyCount; ++i)
        WriteProfileInt(kSpeedKeys, kSpeedKeyNames[i],
                        PackSpeedKey(i < (int)m_SpeedKeys.size() ? m_SpeedKeys[i] : defaults[i]));
}

namespace {

// The string counterpart of IntKey, used the same way for the Captioner section's strings.
struct StringKey
{
    const char* name;
    CString CTXWordsApp::*member;
    const char* def;
};

// Port comes after Data, Stop and Parity, and the load loop checks it right after reading it,
// before the remaining strings.
const StringKey kCaptionerStrings[] = {
    {"Data", &CTXWordsApp::m_strCCData, CCaptionLineSettings::kDefaultData},
    {"Stop", &CTXWordsApp::m_strCCStop, CCaptionLineSettings::kDefaultStop},
    {"Parity", &CTXWordsApp::m_strCCParity, CCaptionLineSettings::kDefaultParity},
    {"Port", &CTXWordsApp::m_strCCPort, CCaptionLineSettings::kDefaultPort},
    {"Baud", &CTXWordsApp::m_strCCBaud, CCaptionLineSettings::kDefaultBaud},
    {"Flow", &CTXWordsApp::m_strCCFlow, CCaptionLineSettings::kDefaultFlow},
    {"EncoderEOL", &CTXWordsApp::m_strEncoderEOL, kDefaultEncoderEOL},
    {"EncoderBOL", &CTXWordsApp::m_strEncoderBOL, ""},
    {"EncoderReset", &CTXWordsApp::m_strEncoderReset, kDefaultEncoderReset},
    {"EncoderInit", &CTXWordsApp::m_strEncoderInit, kDefaultEncoderInit},
};

const IntKey kCaptionerInts[] = {
    {"Wrap", &CTXWordsApp::m_nWrap, CCaptionLineSettings::kDefaultWrap},
    {"Pacing", &CTXWordsApp::m_nPacing, CCaptionLineSettings::kDefaultPacing},
    {"WPMPacing", &CTXWordsApp::m_nWPMPacing, CCaptionLineSettings::kDefaultWPMPacing},
};

} // namespace

void CTXWordsApp::LoadCaptionerSettings()
{
    for (const StringKey& key : kCaptionerStrings) {
        // GetProfileString returns the default when the entry is absent.
        this->*key.member = GetProfileString(kCaptioner, key.name, key.def);
        // The port is checked as soon as it is known; at start-up this only warns.
        if (key.member == &CTXWordsApp::m_strCCPort)
            CheckSerialPort(m_strCCPort);
    }
    // The three integers are read only after all ten strings.
    LoadInts(this, kCaptioner, kCaptionerInts);
}

void CTXWordsApp::SaveCaptionerSettings()
{
    // All ten strings and the three integers are written, whether or not they changed.
    for (const StringKey& key : kCaptionerStrings)
        WriteProfileString(kCaptioner, key.name, this->*key.member);
    SaveInts(this, kCaptioner, kCaptionerInts);
}
