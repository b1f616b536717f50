// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/config/Settings.h"

#include <QFileInfo>
#include <QStringList>

#include <array>
#include <cmath>
#include <limits>

#include "core/charges/ChargeEngine.h"
#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/common/Program.h"
#include "core/common/SessionTimes.h"
#include "core/config/FieldRules.h"
#include "core/platform/FileLookup.h"
#include "core/platform/Profile.h"
#include "core/platform/TextFile.h"

namespace wendmark {
namespace {

const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

QString BoolText(bool on) {
    return on ? kTrue : kFalse;
}

// "True" and "False" set the value; anything else leaves it as it was.
template <typename T>
void ReadBoolean(const QString& text, T& value) {
    if (text == kTrue) {
        value = 1;
    } else if (text == kFalse) {
        value = 0;
    }
}

// A whole number read as the number its text begins with, rounded half to
// even; one that does not fit sixteen bits leaves the value as it was.
void ReadWholeNumber(const QString& text, int& value) {
    const double rounded = std::nearbyint(NumberValue(text));
    if (rounded >= std::numeric_limits<qint16>::min() &&
        rounded <= std::numeric_limits<qint16>::max()) {
        value = static_cast<int>(rounded);
    }
}

// A count of megabytes; one out of range, or below 0, leaves the value as
// it was.
void ReadMegabytes(const QString& text, int& value) {
    const double rounded = std::nearbyint(NumberValue(text));
    if (rounded >= 0 && rounded <= kMostMegabytes) {
        value = static_cast<int>(rounded);
    }
}

// How a setting is stored: a text, an amount of money (with "."), a path, a
// time of day completed with ":00", a boolean, a flag (1 or 0), a whole
// number or a count of megabytes. Alarm settings are written only while the
// alarm is on.
enum class KeyKind { Text, Amount, Path, Time, Boolean, Flag, WholeNumber, Megabytes };

// Plain texts keep the original's limit, cut alike when written and when
// read so that what is saved is what comes back; paths are never cut, as a
// cut path names another file.
constexpr qsizetype kTextLimit = 254;

struct SettingsKey {
    int message;
    KeyKind kind;
    QString SettingsRecord::*text = nullptr;
    int SettingsRecord::*number = nullptr;
    bool SettingsRecord::*boolean = nullptr;
    bool onlyWithAlarm = false;
};

SettingsKey TextKey(int message, QString SettingsRecord::*member, KeyKind kind = KeyKind::Text) {
    return {message, kind, member};
}
SettingsKey NumberKey(int message, int SettingsRecord::*member, KeyKind kind) {
    return {message, kind, nullptr, member};
}
SettingsKey OnlyWithAlarm(SettingsKey key) {
    key.onlyWithAlarm = true;
    return key;
}

// Every key of the settings file in the order the file lists them; reading
// and writing both walk this table.
const std::array<SettingsKey, 29>& SettingsKeys() {
    using R = SettingsRecord;
    static const std::array<SettingsKey, 29> keys = {
        TextKey(kMsgCurrencyKey, &R::CurrencyName),
        TextKey(kMsgBandAStartKey, &R::BandAStart, KeyKind::Time),
        TextKey(kMsgBandBStartKey, &R::BandBStart, KeyKind::Time),
        TextKey(kMsgUnitPriceKey, &R::UnitPrice, KeyKind::Amount),
        TextKey(kMsgBandASecondsKey, &R::BandASecondsPerUnit),
        TextKey(kMsgBandBSecondsKey, &R::BandBSecondsPerUnit),
        SettingsKey{kMsgWeekendsKey, KeyKind::Boolean, nullptr, nullptr, &R::WeekendsAtBandB},
        TextKey(kMsgTimeRateKey, &R::TimeRate, KeyKind::Amount),
        TextKey(kMsgLogFileKey, &R::LogFilePath, KeyKind::Path),
        TextKey(kMsgConnectSoundKey, &R::ConnectSound, KeyKind::Path),
        TextKey(kMsgDisconnectSoundKey, &R::DisconnectSound, KeyKind::Path),
        TextKey(kMsgTimesUpSoundKey, &R::TimesUpSound, KeyKind::Path),
        TextKey(kMsgCoinSoundKey, &R::CoinSound, KeyKind::Path),
        NumberKey(kMsgAlarmEnabledKey, &R::AlarmEnabled, KeyKind::Flag),
        OnlyWithAlarm(NumberKey(kMsgAlarmMinutesKey, &R::AlarmMinutes, KeyKind::WholeNumber)),
        OnlyWithAlarm(TextKey(kMsgAlarmTextKey, &R::AlarmText)),
        NumberKey(kMsgMessageSecondsKey, &R::MessageSeconds, KeyKind::WholeNumber),
        NumberKey(kMsgShowWatch, &R::ShowWatch, KeyKind::Flag),
        NumberKey(kMsgWatchOnTopKey, &R::WatchOnTop, KeyKind::Flag),
        NumberKey(kMsgWatchSecondsKey, &R::WatchSeconds, KeyKind::Flag),
        NumberKey(kMsgStartMessageKey, &R::StartMessage, KeyKind::Flag),
        NumberKey(kMsgEndMessageKey, &R::EndMessage, KeyKind::Flag),
        NumberKey(kMsgCloseTimerKey, &R::TimesUpAction, KeyKind::Flag),
        TextKey(kMsgDialerKey, &R::DialerType),
        TextKey(kMsgDataPriceKey, &R::DataPrice, KeyKind::Amount),
        SettingsKey{kMsgDataReceivedOnlyKey, KeyKind::Boolean, nullptr, nullptr,
                    &R::DataPriceReceivedOnly},
        NumberKey(kMsgAllowanceKey, &R::AllowanceMegabytes, KeyKind::Megabytes),
        NumberKey(kMsgBillingDayKey, &R::BillingDay, KeyKind::WholeNumber),
        NumberKey(kMsgAllowanceAlarmKey, &R::AllowanceAlarmPercent, KeyKind::WholeNumber),
    };
    return keys;
}

// What a key reads as when the file does not have it. Flags have no read
// default of their own: "1" is neither True nor False, so they keep their
// values.
QString ReadDefault(const SettingsKey& key, const SettingsContext& context) {
    switch (key.message) {
        case kMsgCurrencyKey:
            return QStringLiteral("Dollars");
        case kMsgBandAStartKey:
        case kMsgBandBStartKey:
            return QStringLiteral("0:00");
        case kMsgUnitPriceKey:
        case kMsgBandASecondsKey:
        case kMsgBandBSecondsKey:
        case kMsgTimeRateKey:
        case kMsgDataPriceKey:
            return QStringLiteral("0.00");
        case kMsgWeekendsKey:
        case kMsgDataReceivedOnlyKey:
            return kFalse;
        case kMsgLogFileKey:
            return context.programFolder + QStringLiteral("/wendmark.log");
        case kMsgAlarmMinutesKey:
        case kMsgMessageSecondsKey:
            return QStringLiteral("30");
        case kMsgAlarmTextKey:
            return QStringLiteral("Time's Up !!!");
        case kMsgBillingDayKey:
            return QStringLiteral("1");
        default:
            return key.kind == KeyKind::Flag ? QStringLiteral("1") : QString();
    }
}

// The separator a time of day is held and shown with: the locale's, or
// ":" where the locale writes none.
QString ShownTimeSeparator(const QString& timeSeparator) {
    return timeSeparator.isEmpty() ? QStringLiteral(":") : timeSeparator;
}

void ReadKey(SettingsRecord& s, const SettingsKey& key, const QString& text,
             const QString& timeSeparator) {
    switch (key.kind) {
        case KeyKind::Text:
            s.*key.text = text.left(kTextLimit);
            break;
        case KeyKind::Amount:
            // An amount stored with a decimal comma (by a dialog that took
            // it as typed) is read as the amount it was meant to be.
            s.*key.text = StoredAmountText(text.left(kTextLimit));
            break;
        case KeyKind::Time:
            s.*key.text = HeldTimeText(text.left(kTextLimit), timeSeparator);
            break;
        case KeyKind::Path:
            s.*key.text = text;
            break;
        case KeyKind::Boolean:
            ReadBoolean(text, s.*key.boolean);
            break;
        case KeyKind::Flag:
            ReadBoolean(text, s.*key.number);
            break;
        case KeyKind::WholeNumber:
            ReadWholeNumber(text, s.*key.number);
            break;
        case KeyKind::Megabytes:
            ReadMegabytes(text, s.*key.number);
            break;
    }
}

QString WrittenText(const SettingsRecord& s, const SettingsKey& key, const QString& timeSeparator) {
    switch (key.kind) {
        case KeyKind::Text:
            return (s.*key.text).left(kTextLimit);
        case KeyKind::Amount:
            return StoredAmountText(s.*key.text).left(kTextLimit);
        case KeyKind::Path:
            return s.*key.text;
        case KeyKind::Time:
            return StoredTimeText(s.*key.text, timeSeparator);
        case KeyKind::Boolean:
            return BoolText(s.*key.boolean);
        case KeyKind::Flag:
            return BoolText(s.*key.number == 1);
        case KeyKind::WholeNumber:
        case KeyKind::Megabytes:
            return SignedNumberText(s.*key.number);
    }
    return {};
}

}  // namespace

QString CompleteTimeText(const QString& time, const QString& timeSeparator) {
    const QString shown = ShownTimeSeparator(timeSeparator);
    const TimeOfDayText parts = SplitTimeOfDay(time, timeSeparator);
    return parts.separated ? parts.hours + shown + parts.minutes
                           : time + shown + QStringLiteral("00");
}

QString HeldTimeText(const QString& time, const QString& timeSeparator) {
    return WithTimeSeparator(time, timeSeparator, ShownTimeSeparator(timeSeparator));
}

QString StoredTimeText(const QString& time, const QString& timeSeparator) {
    return WithTimeSeparator(CompleteTimeText(time, timeSeparator), timeSeparator,
                             QStringLiteral(":"));
}

bool LoadSettings(SettingsRecord& s, const QString& path, const SettingsContext& context) {
    QStringList lines;
    const QString found = FindFileIgnoringCase(path);
    const bool readable = found.isEmpty() ? !QFileInfo(path).isDir() : ReadTextLines(found, &lines);
    ReadSettingsLines(s, lines, context);
    return readable;
}

bool CheckSettingsFile(const QString& path, FileError* error) {
    const QString found = FindFileIgnoringCase(path);
    if (found.isEmpty()) {
        if (error) {
            *error =
                FileError{path, QFileInfo(path).isDir() ? kMsgFileIsFolder : kMsgFileNotFound, {}};
        }
        return false;
    }
    QStringList lines;
    return ReadTextLines(found, &lines, error);
}

void ReadSettingsLines(SettingsRecord& s, const QStringList& lines,
                       const SettingsContext& context) {
    const MessageCatalogue& m = context.messages;
    for (const SettingsKey& key : SettingsKeys()) {
        ReadKey(s, key,
                ReadProfileValue(lines, m[kMsgExit], m[key.message], ReadDefault(key, context)),
                context.timeSeparator);
    }
    DeriveRateValues(s, context.timeSeparator);
}

void LoadProgramSettings(Program& program) {
    QString& path = program.settings.SettingsFilePath;
    if (!path.contains(QLatin1Char('/'))) {
        path = program.programFolder + QLatin1Char('/') + path;
    }
    // Defaults standing in for a file that is missing or cannot be read
    // would price sessions at nothing.
    if (FindFileIgnoringCase(path).isEmpty()) {
        program.configurationProblem = true;
    }
    if (!LoadSettings(
            program.settings, path,
            SettingsContext{program.messages, program.timeSeparator, program.programFolder})) {
        program.configurationProblem = true;
    }
    if (!program.commandLineLogPath.isEmpty()) {
        program.settings.LogFilePath = program.commandLineLogPath;
    }
}

bool WriteSettingsFile(SettingsRecord& s, const QString& path, const SettingsContext& context,
                       FileError* error) {
    const QString target = ResolvePathIgnoringCase(path);
    QStringList lines;
    if (FileExistsIgnoringCase(path) && !ReadTextLines(target, &lines, error)) {
        return false;
    }
    PutSettingsLines(s, &lines, context);
    const bool written = ReplaceTextLines(target, lines, error);
    // Only the boundaries follow the saved start times; the hourly rates
    // stay as the dialog supplied them.
    const QString rateA = s.BandAHourlyRate;
    const QString rateB = s.BandBHourlyRate;
    DeriveRateValues(s, context.timeSeparator);
    s.BandAHourlyRate = rateA;
    s.BandBHourlyRate = rateB;
    return written;
}

void PutSettingsLines(SettingsRecord& s, QStringList* lines, const SettingsContext& context) {
    const MessageCatalogue& m = context.messages;
    if (s.AlarmText.isEmpty()) {
        s.AlarmText = m[kMsgTimesUpDefault];
    }
    // Switching the alarm off forgets its minutes and text.
    const bool alarm = s.AlarmEnabled == 1;
    for (const SettingsKey& key : SettingsKeys()) {
        const QString value =
            key.onlyWithAlarm && !alarm ? QString() : WrittenText(s, key, context.timeSeparator);
        SetProfileValue(lines, m[kMsgExit], m[key.message], value);
    }
}

void ResetSettings(SettingsRecord& s, const QString& programFolder) {
    s.CurrencyName = QStringLiteral("Dollars");
    s.UnitPrice = QStringLiteral("0.00");
    s.TimeRate = QStringLiteral("0.00");
    s.DataPrice = QStringLiteral("0.00");
    s.DataPriceReceivedOnly = false;
    s.BandAHourlyRate = QStringLiteral("0.00");
    s.BandBHourlyRate = QStringLiteral("0.00");
    s.BandASecondsPerUnit = QStringLiteral("0");
    s.BandBSecondsPerUnit = QStringLiteral("0");
    s.BandAStart = QStringLiteral("00");
    s.BandBStart = QStringLiteral("00");
    s.LogFilePath = programFolder + QStringLiteral("/wendmark.log");
    s.ConnectSound = QStringLiteral("connectf.wav");
    s.DisconnectSound = QStringLiteral("disconnf.wav");
    s.TimesUpSound = QStringLiteral("timesupf.wav");
    s.CoinSound = QStringLiteral("coin.wav");
    s.WeekendsAtBandB = false;
    s.AlarmEnabled = 1;
    s.AlarmMinutes = 30;
    s.AlarmText = QStringLiteral("Time's Up !!!");
    s.MessageSeconds = 30;
    s.ShowWatch = 1;
    s.StartMessage = 1;
    s.EndMessage = 1;
    s.WatchOnTop = 1;
    s.WatchSeconds = 1;
    s.TimesUpAction = 1;
    s.AllowanceMegabytes = 0;
    s.BillingDay = 1;
    s.AllowanceAlarmPercent = 0;
    s.SettingsFilePath = programFolder + QStringLiteral("/wendmark.cfg");
}

}  // namespace wendmark
