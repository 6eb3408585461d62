// A long run of Marquill.exe as an operator uses it on air: a show of many scripts prompted
// at the fastest speed, looping, with captions going to the serial line and a second
// screen, stopped and started again every few minutes, while a script window is edited and
// saved in between. Every sample notes the process's private bytes, GDI objects, USER
// objects and handles and the share of the scroll ticks due that moved the display.
// The soak test runs it for two minutes; the soak bench for an hour.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ProcessMeasures.h"

struct SoakSettings
{
    DWORD seconds = 120; // the whole run
    DWORD sampleSeconds = 60;
    DWORD restartSeconds = 180; // prompting time between a stop and the next start
    int scripts = 200;
    int paragraphsPerScript = 30;
};

struct SoakSample
{
    double minutes = 0; // since Marquill started
    ProcessMeasure measure;
    // Ticks that moved the display over ticks due since the last sample (or the restart);
    // negative when no prompter was running.
    double delivered = -1;
    long ticksMoved = 0;
    double ticksDue = 0;
};

struct SoakResult
{
    std::vector<SoakSample> samples;
    int starts = 0; // prompter runs started (and seen scrolling)
    int saves = 0; // script saves seen on disk
    long captionBytes = -1; // bytes that reached the serial line's sink; -1 without one
    std::string memorySource, gdiSource, userSource, handleSource;
    std::string error; // why the run stopped early; empty when it ran its time
};

class CMarquillSoak
{
public:
    explicit CMarquillSoak(const SoakSettings& settings) : m_settings(settings) { }
    // Writes the show and its scripts, sets the profile, runs Marquill for the settings'
    // time and closes it. onSample (optional) sees each sample as it is taken.
    SoakResult Run(const std::function<void(const SoakSample&)>& onSample = nullptr);

private:
    bool WriteShow(std::string& error);
    void WriteProfile();
    bool StartPrompting(HWND main, SoakResult& result);
    bool StopPrompting(SoakResult& result);
    bool EditAndSave(HWND main, int round, SoakResult& result);
    // Waits up to ms for pred, taking the samples that fall due meanwhile.
    bool WaitSampling(const std::function<bool()>& pred, DWORD ms, SoakResult& result);
    void TakeSampleIfDue(SoakResult& result);
    long QueryTicksMoved() const;

    SoakSettings m_settings;
    std::string m_folder, m_showPath, m_editedPath;
    PROCESS_INFORMATION m_process = {};
    std::function<void(const SoakSample&)> m_onSample;
    ULONGLONG m_startTick = 0, m_nextSample = 0;
    // The current prompter run's reference point for the ticks delivered.
    bool m_running = false;
    ULONGLONG m_refTick = 0;
    long m_refTicks = 0;
};

// The least-squares slope of a sample's figure per hour, over the samples from fromMinutes on.
double SoakSlopePerHour(const std::vector<SoakSample>& samples, double fromMinutes,
                        const std::function<double(const SoakSample&)>& figure);
