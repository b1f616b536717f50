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

// Rounded as the settings reader rounds, and kept within what it reads
// back, so what is saved is what the next start reads.
int WholeNumberIn(const QString& text, int lowest, int highest) {
    // Halves go to the even neighbour in the default rounding mode: 2.5 becomes 2 and 3.5 becomes
    // 4. The clamp works on the double, since casting a value outside the range of int is
    // undefined.
    const double value = std::nearbyint(NumberValue(text));
    return static_cast<int>(std::clamp(value, double(lowest), double(highest)));
}
// The sixteen bits of the original's whole numbers.
int WholeNumber(const QString& text) {
    return WholeNumberIn(text, -32768, 32767);
}

// A settings value is one line of the file; a line break pasted into a
// field would end it early and start a line the reader takes for a key.
QString OneLine(QString text) {
    // Each character is replaced on its own, so a CR LF pair leaves two spaces.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString RateShown(const QString& unitPrice, const QString& secondsPerUnit) {
    // The test is on the text: exactly "0" is shown as 0.00 without calling HourlyRateText.
    if (secondsPerUnit == QLatin1String("0")) {
        return QStringLiteral("0.00");
    }
    return PadOneDecimal(HourlyRateText(unitPrice, secondsPerUnit));
}

}  // namespace

// The way from the record to the dialog; CollectDialog is the way back. A field not set here keeps
// the value DialogFields starts with.
DialogFields FieldsOf(const SettingsRecord& s, const DialogContext& context) {
    const MessageCatalogue& m = context.messages;
    DialogFields f;
    f.CurrencyName = s.CurrencyName;
    // A dialer that matches neither name leaves dialerOption at its initial value.
    if (UsesDialUpNetworking(s.DialerType, m)) {
        f.dialerOption = 0;
    } else if (s.DialerType == m[kMsgTrumpetWinsock]) {
        f.dialerOption = 1;
    }
    f.BandAStart = CompleteTimeText(s.BandAStart, context.timeSeparator);
    f.BandBStart = CompleteTimeText(s.BandBStart, context.timeSeparator);
    f.UnitPrice = s.UnitPrice;
    f.BandASecondsPerUnit = s.BandASecondsPerUnit;
    f.BandBSecondsPerUnit = s.BandBSecondsPerUnit;
    // The rates shown are worked out from the price and the seconds per unit, not taken from the
    // hourly rates held in the record.
    f.BandAHourlyRate = RateShown(s.UnitPrice, f.BandASecondsPerUnit);
    f.BandBHourlyRate = RateShown(s.UnitPrice, f.BandBSecondsPerUnit);
    f.TimeRate = PadOneDecimal(s.TimeRate);
    f.DataPrice = PadOneDecimal(s.DataPrice);
    f.DataPriceReceivedOnly = s.DataPriceReceivedOnly;
    f.LogFilePath = s.LogFilePath;
    f.ConnectSound = s.ConnectSound;
    f.DisconnectSound = s.DisconnectSound;
    f.TimesUpSound = s.TimesUpSound;
    f.CoinSound = s.CoinSound;
    f.WeekendsAtBandB = s.WeekendsAtBandB;
    // Only 1 counts as on. Any other stored number shows as off, and CollectDialog then stores it
    // as 0 unless the user ticks the box.
    f.ShowWatch = s.ShowWatch == 1;
    f.WatchOnTop = s.WatchOnTop == 1;
    f.WatchSeconds = s.WatchSeconds == 1;
    f.StartMessage = s.StartMessage == 1;
    f.EndMessage = s.EndMessage == 1;
    f.MessageSeconds = SignedNumberText(s.MessageSeconds);
    f.AlarmEnabled = s.AlarmEnabled == 1;
    // With the alarm off, the stored minutes and text are not passed to the dialog. CollectDialog
    // makes up for the text by keeping the record's own when the minutes come back as 0.
    if (f.AlarmEnabled) {
        f.AlarmMinutes = SignedNumberText(s.AlarmMinutes);
        f.AlarmText = s.AlarmText;
    }
    f.AllowanceMegabytes = QString::number(s.AllowanceMegabytes);
    f.BillingDay = QString::number(s.BillingDay);
    f.AllowanceAlarmPercent = QString::number(s.AllowanceAlarmPercent);
    return f;
}

// Works in two stages: the typed fields are checked and tidied in a copy, then written to the
// record. The only early refusal comes before the first write, so NotAnAmount leaves the record
// exactly as it was.
CollectOutcome CollectDialog(const DialogFields& typed, SettingsRecord& s,
                             const DialogContext& context, QString* notAnAmount) {
    const MessageCatalogue& m = context.messages;
    DialogFields f = typed;
    for (QString* amount :
         {&f.UnitPrice, &f.BandAHourlyRate, &f.BandBHourlyRate, &f.TimeRate, &f.DataPrice}) {
        // The first amount in list order that cannot be read ends the call, and its text is handed
        // back as typed if the caller asked for it.
        if (!ReadAmountText(*amount)) {
            if (notAnAmount) {
                *notAnAmount = *amount;
            }
            return CollectOutcome::NotAnAmount;
        }
        *amount = StoredAmountText(*amount);
    }
    // Has to come before the writes below, which copy these texts into the record.
    for (QString* text :
         {&f.BandAStart, &f.BandBStart, &f.UnitPrice, &f.BandASecondsPerUnit,
          &f.BandBSecondsPerUnit, &f.BandAHourlyRate, &f.BandBHourlyRate, &f.TimeRate, &f.DataPrice,
          &f.AlarmText, &f.ConnectSound, &f.DisconnectSound, &f.TimesUpSound, &f.CoinSound,
          &f.LogFilePath, &f.CurrencyName}) {
        *text = OneLine(*text);
    }
    s.BandAStart = HeldTimeText(f.BandAStart, context.timeSeparator);
    s.BandBStart = HeldTimeText(f.BandBStart, context.timeSeparator);
    s.UnitPrice = f.UnitPrice;
    s.WeekendsAtBandB = f.WeekendsAtBandB;
    s.BandASecondsPerUnit = f.BandASecondsPerUnit;
    s.BandBSecondsPerUnit = f.BandBSecondsPerUnit;
    // The hourly rates are stored as the fields hold them; nothing here recomputes them from the
    // price and the seconds.
    s.BandAHourlyRate = f.BandAHourlyRate;
    s.BandBHourlyRate = f.BandBHourlyRate;

    s.TimeRate = f.TimeRate;
    s.DataPrice = f.DataPrice;
    s.DataPriceReceivedOnly = f.DataPriceReceivedOnly;

    // Only an empty field gets the 30; a typed 0 stays 0.
    s.MessageSeconds = f.MessageSeconds.isEmpty() ? 30 : WholeNumber(f.MessageSeconds);
    s.ShowWatch = f.ShowWatch ? 1 : 0;
    s.StartMessage = f.StartMessage ? 1 : 0;
    s.EndMessage = f.EndMessage ? 1 : 0;
    s.AlarmEnabled = f.AlarmEnabled ? 1 : 0;
    s.AlarmMinutes = WholeNumber(f.AlarmMinutes);
    s.WatchSeconds = f.WatchSeconds ? 1 : 0;
    s.WatchOnTop = f.WatchOnTop ? 1 : 0;
    // Zero minutes switch the alarm off even when its box is ticked, and the earlier alarm text
    // survives. With other minutes the text is stored whether or not the box is ticked.
    if (s.AlarmMinutes == 0) {
        s.AlarmEnabled = 0;
    } else {
        s.AlarmText = f.AlarmText;
    }

    s.AllowanceMegabytes = WholeNumberIn(f.AllowanceMegabytes, 0, kMostMegabytes);
    // A day that is no day of a month starts the period on the 1st.
    s.BillingDay = WholeNumberIn(f.BillingDay, 0, kLastBillingDay);
    // A typed -3 is first raised to 0 by the clamp and so ends as 1 too.
    if (s.BillingDay == 0) {
        s.BillingDay = 1;
    }
    s.AllowanceAlarmPercent = WholeNumberIn(f.AllowanceAlarmPercent, 0, kMostInWholeField);

    s.CoinSound = f.CoinSound;
    s.ConnectSound = f.ConnectSound;
    s.DisconnectSound = f.DisconnectSound;
    s.TimesUpSound = f.TimesUpSound;

    // Any other option leaves DialerType alone, so a name that FieldsOf did not recognise is not
    // overwritten by a guess.
    if (f.dialerOption == 0) {
        s.DialerType = m[kMsgDialUpNetworking];
    } else if (f.dialerOption == 1) {
        s.DialerType = m[kMsgTrumpetWinsock];
    }

    QString log = f.LogFilePath;
    // The ending is added before the folder, so the dot test sees only what was typed. "calls"
    // becomes "calls.log" and then goes under the program folder; "logs/calls" gets the ending
    // but, having a slash, no folder. An empty path stays empty.
    if (!log.isEmpty() && !NameHasDot(log)) {
        log += QStringLiteral(".log");
    }
    if (!log.isEmpty() && !log.contains(QLatin1Char('/'))) {
        log = context.programFolder + QLatin1Char('/') + log;
    }
    s.LogFilePath = log;

    s.CurrencyName = f.CurrencyName;

    // The record is already filled in completely here; the two outcomes differ only in what the
    // caller is told.
    if (s.SettingsFilePath.isEmpty() && !context.configurationProblem) {
        return CollectOutcome::HandedOver;
    }
    return CollectOutcome::Collected;
}

}  // namespace wendmark
