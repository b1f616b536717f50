// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/config/CollectDialog.h"

#include <algorithm>
#include <cmath>

#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/config/FieldRules.h"
#include "core/config/Settings.h"

namespace wendmark {
namespace {

// Rounded as the settings reader rounds, and kept within the sixteen bits
// it reads back, so what is saved is what the next start reads.
int WholeNumber(const QString& text) {
    const double value = std::nearbyint(NumberValue(text));
    return static_cast<int>(std::clamp(value, -32768.0, 32767.0));
}

// A settings value is one line of the file; a line break pasted into a
// field would end it early and start a line the reader takes for a key.
QString OneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString RateShown(const QString& unitPrice, const QString& secondsPerUnit) {
    if (secondsPerUnit == QLatin1String("0")) {
        return QStringLiteral("0.00");
    }
    return PadOneDecimal(HourlyRateText(unitPrice, secondsPerUnit));
}

}  // namespace

DialogFields FieldsOf(const SettingsRecord& s, const DialogContext& context) {
    const MessageCatalogue& m = context.messages;
    DialogFields f;
    f.Text2 = s.CurrencyName;
    if (s.DialerType == m[kMsgDialUpNetworking]) {
        f.dialerOption = 0;
    } else if (s.DialerType == m[kMsgTrumpetWinsock]) {
        f.dialerOption = 1;
    }
    f.Text5 = CompleteTimeText(s.BandAStart, context.timeSeparator);
    f.Text6 = CompleteTimeText(s.BandBStart, context.timeSeparator);
    f.Text24 = s.UnitPrice;
    f.Text23 = s.BandASecondsPerUnit;
    f.Text22 = s.BandBSecondsPerUnit;
    f.Text1 = RateShown(s.UnitPrice, f.Text23);
    f.Text4 = RateShown(s.UnitPrice, f.Text22);
    f.Text7 = PadOneDecimal(s.TimeRate);
    f.Text9 = s.LogFilePath;
    f.Text10 = s.ConnectSound;
    f.Text11 = s.DisconnectSound;
    f.Text20 = s.TimesUpSound;
    f.Text26 = s.CoinSound;
    f.Check1 = s.WeekendsAtBandB;
    f.Check3 = s.ShowWatch == 1;
    f.Check6 = s.WatchOnTop == 1;
    f.Check7 = s.WatchSeconds == 1;
    f.Check4 = s.StartMessage == 1;
    f.Check5 = s.EndMessage == 1;
    f.Text25 = SignedNumberText(s.MessageSeconds);
    f.Check2 = s.AlarmEnabled == 1;
    if (f.Check2) {
        f.Text12 = SignedNumberText(s.AlarmMinutes);
        f.Text19 = s.AlarmText;
    }
    return f;
}

CollectOutcome CollectDialog(const DialogFields& typed, SettingsRecord& s,
                             const DialogContext& context) {
    const MessageCatalogue& m = context.messages;
    DialogFields f = typed;
    for (QString* text :
         {&f.Text5, &f.Text6, &f.Text24, &f.Text23, &f.Text22, &f.Text1, &f.Text4, &f.Text7,
          &f.Text19, &f.Text10, &f.Text11, &f.Text20, &f.Text26, &f.Text9, &f.Text2}) {
        *text = OneLine(*text);
    }
    s.BandAStart = f.Text5;
    s.BandBStart = f.Text6;
    s.UnitPrice = f.Text24;
    s.WeekendsAtBandB = f.Check1;
    s.BandASecondsPerUnit = f.Text23;
    s.BandBSecondsPerUnit = f.Text22;
    s.BandAHourlyRate = f.Text1;
    s.BandBHourlyRate = f.Text4;

    s.TimeRate = f.Text7;

    s.MessageSeconds = f.Text25.isEmpty() ? 30 : WholeNumber(f.Text25);
    s.ShowWatch = f.Check3 ? 1 : 0;
    s.StartMessage = f.Check4 ? 1 : 0;
    s.EndMessage = f.Check5 ? 1 : 0;
    s.AlarmEnabled = f.Check2 ? 1 : 0;
    s.AlarmMinutes = WholeNumber(f.Text12);
    s.WatchSeconds = f.Check7 ? 1 : 0;
    s.WatchOnTop = f.Check6 ? 1 : 0;
    if (s.AlarmMinutes == 0) {
        s.AlarmEnabled = 0;
    } else {
        s.AlarmText = f.Text19;
    }

    s.CoinSound = f.Text26;
    s.ConnectSound = f.Text10;
    s.DisconnectSound = f.Text11;
    s.TimesUpSound = f.Text20;

    if (f.dialerOption == 0) {
        s.DialerType = m[kMsgDialUpNetworking];
    } else if (f.dialerOption == 1) {
        s.DialerType = m[kMsgTrumpetWinsock];
    }

    QString log = f.Text9;
    if (!log.isEmpty() && !NameHasDot(log)) {
        log += QStringLiteral(".log");
    }
    if (!log.isEmpty() && !log.contains(QLatin1Char('/'))) {
        log = context.programFolder + QLatin1Char('/') + log;
    }
    s.LogFilePath = log;

    s.CurrencyName = f.Text2;

    if (s.SettingsFilePath.isEmpty() && !context.configurationProblem) {
        return CollectOutcome::HandedOver;
    }
    return CollectOutcome::Collected;
}

}  // namespace wendmark
