// The program's settings and their file "tavrino.ini".
#pragma once

#include <QString>
#include <cstdint>

class TSettings {
public:
    virtual ~TSettings() = default;

    // Writes the settings into the file, keeping every section and key it already holds. Throws Exception
    // when the file cannot be written; the old file then stays as it was.
    virtual void SaveToFile(const QString& APath);
    // Reads the settings from the file; a missing file changes nothing. Throws Exception when the file
    // cannot be read or decoded.
    virtual void LoadFromFile(const QString& APath);

    // Minutes between automatic refreshes in seconds, counted in 64 bits so no interval overflows.
    int64_t ListAutoRefreshSeconds() const { return int64_t(FListAutoRefreshInterval) * 60; }

    bool FListAutoRefresh = true;
    int32_t FListAutoRefreshInterval = 15;
    bool FListAscendingSort = false;
    int32_t FSortingColumn = -1;
    QString FDefaultSearchProfile;
    bool FAutoUpdateCheck = true;
    QString FAuthenticationToken;
    bool FLimitStorageTime = true;
    int32_t FStorageMaxDays = 30;
    // Filters live only while the program runs.
    uint8_t FRegionFilter = 0;
    uint8_t FCategoryFilter = 0;
    uint8_t FStatusFilter = 0;
};

// The settings object, made with the defaults on first use.
TSettings* Settings();
// Replaces the settings object by a new one with the defaults.
void RecreateSettings();
