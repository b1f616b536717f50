// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/startup/InformationSwitches.h"

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"

namespace wendmark {

std::optional<InformationSwitch> InformationSwitchOf(const QStringList& arguments) {
    // The switch must stand alone. "--help" followed by anything else, or an empty command line,
    // gives nullopt, and QuietMain then goes on to its other routes.
    if (arguments.size() != 1) {
        return std::nullopt;
    }
    if (arguments.first() == QLatin1String("--help")) {
        return InformationSwitch::Help;
    }
    if (arguments.first() == QLatin1String("--version")) {
        return InformationSwitch::Version;
    }
    return std::nullopt;
}

QString InformationText(InformationSwitch which, const MessageCatalogue& messages) {
    if (which == InformationSwitch::Version) {
        return messages[kMsgProgramName] + QLatin1Char(' ') + messages[kMsgVersion] +
               QLatin1Char('\n');
    }
    QString text;
    // The usage lines are found by number, so these messages must stay consecutive and in print
    // order.
    for (int message = kMsgUsage; message <= kMsgUsageInformation; ++message) {
        text += messages[message] + QLatin1Char('\n');
    }
    // The loop stops at kMsgUsageInformation, so this line is added by name.
    return text + messages[kMsgUsageCsv] + QLatin1Char('\n');
}

}  // namespace wendmark
