// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

// Band A runs each day from A0 up to A1, in hours (8.5 is 08:30); all other
// time is band B.
struct BandBoundaries {
    double A0 = 0.0;
    double A1 = 0.0;
};

// Every user setting, held as the texts, flags (1 or 0) and whole numbers
// that the settings file stores, plus the settings file's own path and the
// rate values derived from the settings.
struct SettingsRecord {
    QString CurrencyName;
    QString BandAStart;
    QString BandBStart;
    QString UnitPrice;
    QString BandASecondsPerUnit;
    QString BandBSecondsPerUnit;
    bool WeekendsAtBandB = false;
    QString TimeRate;
    QString LogFilePath;
    QString ConnectSound;
    QString DisconnectSound;
    QString TimesUpSound;
    QString CoinSound;
    int AlarmEnabled = 0;
    int AlarmMinutes = 0;
    QString AlarmText;
    int MessageSeconds = 0;
    int ShowWatch = 0;
    int WatchOnTop = 0;
    int WatchSeconds = 0;
    int StartMessage = 0;
    int EndMessage = 0;
    int TimesUpAction = 0;
    QString DialerType;
    // The price of one megabyte (1,048,576 bytes) of the link's data, and
    // whether only the data received is priced.
    QString DataPrice;
    bool DataPriceReceivedOnly = false;
    // The monthly data allowance in megabytes (0: none), the day of the
    // month its period begins, and the share of it that rings the alarm
    // (percent; 0: no alarm).
    int AllowanceMegabytes = 0;
    int BillingDay = 1;
    int AllowanceAlarmPercent = 0;

    QString SettingsFilePath;

    // Derived whenever the settings are loaded or saved.
    QString BandAHourlyRate;
    QString BandBHourlyRate;
    BandBoundaries Boundaries;
};

}  // namespace wendmark
