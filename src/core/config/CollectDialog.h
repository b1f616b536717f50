// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include "core/common/MessageCatalogue.h"
#include "core/common/SettingsRecord.h"

namespace wendmark {

// The configuration dialog's fields as texts and choices, named after the
// settings they carry.
struct DialogFields {
    // Rates.
    QString BandAStart, BandBStart, UnitPrice;
    QString BandASecondsPerUnit, BandBSecondsPerUnit, BandAHourlyRate, BandBHourlyRate;
    QString TimeRate;
    QString DataPrice;
    bool DataPriceReceivedOnly = false;
    // Timers.
    QString MessageSeconds, AlarmMinutes, AlarmText;
    QString AllowanceMegabytes, BillingDay, AllowanceAlarmPercent;
    // Sounds.
    QString ConnectSound, DisconnectSound, TimesUpSound, CoinSound;
    // Other.
    QString LogFilePath, CurrencyName;
    bool WeekendsAtBandB = false;
    bool AlarmEnabled = false;
    bool ShowWatch = false;
    bool StartMessage = false;
    bool EndMessage = false;
    bool WatchOnTop = false;
    bool WatchSeconds = false;
    int dialerOption = 2;  // 0 dial-up networking, 1 Trumpet, 2 as it is
};

// What the dialog's fields are filled from.
struct DialogContext {
    const MessageCatalogue& messages;
    QString timeSeparator;
    QString programFolder;
    bool configurationProblem = false;
};

// The settings record as the dialog shows it: the fields that FillDialog
// puts in place, with the hourly rates computed from the unit price.
DialogFields FieldsOf(const SettingsRecord& settings, const DialogContext& context);

enum class CollectOutcome {
    Collected,
    // A money field holds a text that is no amount; the record is as it was.
    NotAnAmount,
    // No settings file is named: the save goes on once the user has chosen
    // one.
    HandedOver,
};

// Takes the fields into the record in the dialog's order. An amount may be
// typed with the decimal sign of any locale and is held with "."; a money
// field that is no amount leaves the whole record alone, its text in
// `notAnAmount`. Other numbers that are not numbers count as 0, and every
// number stays within what the settings file reads back. The log path keeps its case: lower-casing
// a path here would name another file.
CollectOutcome CollectDialog(const DialogFields& fields, SettingsRecord& settings,
                             const DialogContext& context, QString* notAnAmount = nullptr);

}  // namespace wendmark
