// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include "core/common/MessageCatalogue.h"
#include "core/common/SettingsRecord.h"

namespace wendmark {

// The configuration dialog's fields as texts and choices, named as the
// dialog names its controls.
struct DialogFields {
    QString Text5, Text6, Text24, Text23, Text22, Text1, Text4;  // rates
    QString Text7;                                               // time rate
    QString Text25, Text12, Text19;                              // timers
    QString Text10, Text11, Text20, Text26;                      // sounds
    QString Text9, Text2;                                        // log file, currency
    bool Check1 = false;                                         // weekends at band B
    bool Check2 = false;                                         // alarm
    bool Check3 = false;                                         // watch
    bool Check4 = false;                                         // start message
    bool Check5 = false;                                         // end message
    bool Check6 = false;                                         // watch on top
    bool Check7 = false;                                         // watch seconds
    int dialerOption = 2;  // Option2: 0 dial-up networking, 1 Trumpet, 2 as it is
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
    // No settings file is named: the save goes on once the user has chosen
    // one.
    HandedOver,
};

// Takes the fields into the record in the dialog's order. Numbers that are
// not numbers count as 0, and every number stays within what the settings
// file reads back. The log path keeps its case: lower-casing a path here
// would name another file.
CollectOutcome CollectDialog(const DialogFields& fields, SettingsRecord& settings,
                             const DialogContext& context);

}  // namespace wendmark
