#pragma once

#include "app/Preferences.h"
#include "platform/IniFile.h"

// Writes printer nudges into the settings file, keeping the other settings; false when the file
// could not be written.
inline bool StoreNudges(const TPrinterNudges& nudges)
{
    platform::IniFile ini(PreferencesFileName());
    TPreferences preferences = ReadPreferences(ini);
    SetNudges(preferences, nudges);
    WritePreferences(ini, preferences);
    return ini.Save();
}
