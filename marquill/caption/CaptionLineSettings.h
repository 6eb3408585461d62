// The caption encoder's serial line and the encoder numbers of the application profile
// (section "Captioner"): the port page edits the line, and every prompter receives it.
#pragma once
#include <string>

struct CCaptionLineSettings
{
    // The profile's defaults, the one place that holds them: the profile's settings and a
    // new line read them. Selvatra's caption output has defaults of its own (port "2", flow
    // "NONE": CloseCaption.h), which the line given to a prompter replaces.
    static constexpr char kDefaultPort[] = "1", kDefaultData[] = "8", kDefaultStop[] = "1",
                          kDefaultParity[] = "None", kDefaultBaud[] = "1200",
                          kDefaultFlow[] = "None";
    static constexpr int kDefaultWrap = 28, kDefaultPacing = 20, kDefaultWPMPacing = 48;

    std::string Port = kDefaultPort; // the port's number in decimal ("12" for COM12)
    std::string Data = kDefaultData;
    std::string Stop = kDefaultStop;
    std::string Parity = kDefaultParity;
    std::string Baud = kDefaultBaud;
    std::string Flow = kDefaultFlow;
    int Wrap = kDefaultWrap;
    int Pacing = kDefaultPacing;
    int WPMPacing = kDefaultWPMPacing;
};
