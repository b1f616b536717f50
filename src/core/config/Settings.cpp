#include "config/Settings.h"

#include <QStringList>

#include <cmath>
#include <limits>

#include "charges/ChargeEngine.h"
#include "platform/FileLookup.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"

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

class SettingsReader {
  public:
    SettingsReader(const QStringList& lines, const SettingsContext& context)
        : lines_(lines), messages_(context.messages) {}
    QString Text(int key, const QString& fallback) const {
        return ReadProfileValue(lines_, messages_[10], messages_[key], fallback);
    }
    // Flags have no read default of their own: "1" is neither True nor False.
    QString Flag(int key) const { return Text(key, QStringLiteral("1")); }

  private:
    const QStringList& lines_;
    const MessageCatalogue& messages_;
};

}  // namespace

QString CompleteTimeText(const QString& time, const QString& timeSeparator) {
    return time.contains(timeSeparator) ? time : time + timeSeparator + QStringLiteral("00");
}

void LoadSettings(SettingsRecord& s, const QString& path, const SettingsContext& context) {
    QStringList lines;
    ReadTextLines(ResolvePathIgnoringCase(path), &lines);
    const SettingsReader read(lines, context);
    const QString zeroTime = QStringLiteral("0") + context.timeSeparator + QStringLiteral("00");
    const QString zero = QStringLiteral("0.00");

    s.CurrencyName = read.Text(31, QStringLiteral("Dollars"));
    s.BandAStart = read.Text(32, zeroTime);
    s.BandBStart = read.Text(33, zeroTime);
    s.UnitPrice = read.Text(164, zero);
    s.BandASecondsPerUnit = read.Text(34, zero);
    s.BandBSecondsPerUnit = read.Text(35, zero);
    ReadBoolean(read.Text(36, kFalse), s.WeekendsAtBandB);
    s.TimeRate = read.Text(38, zero);
    s.LogFilePath = read.Text(40, context.programFolder + QStringLiteral("/wendmark.log"));
    s.ConnectSound = read.Text(41, {});
    s.DisconnectSound = read.Text(42, {});
    s.TimesUpSound = read.Text(43, {});
    s.CoinSound = read.Text(211, {});
    ReadBoolean(read.Flag(46), s.AlarmEnabled);
    ReadWholeNumber(read.Text(48, QStringLiteral("30")), s.AlarmMinutes);
    s.AlarmText = read.Text(49, QStringLiteral("Time's Up !!!"));
    ReadWholeNumber(read.Text(19, QStringLiteral("30")), s.MessageSeconds);
    ReadBoolean(read.Flag(170), s.ShowWatch);
    ReadBoolean(read.Flag(183), s.WatchOnTop);
    ReadBoolean(read.Flag(186), s.WatchSeconds);
    ReadBoolean(read.Flag(177), s.StartMessage);
    ReadBoolean(read.Flag(179), s.EndMessage);
    ReadBoolean(read.Flag(249), s.TimesUpAction);
    s.DialerType = read.Text(266, {});

    DeriveRateValues(s, context.timeSeparator);
}

bool WriteSettingsFile(SettingsRecord& s, const QString& path, const SettingsContext& context) {
    const MessageCatalogue& m = context.messages;
    const QString target = ResolvePathIgnoringCase(path);
    QStringList lines;
    if (FileExistsIgnoringCase(path) && !ReadTextLines(target, &lines)) {
        return false;
    }
    auto put = [&](int key, const QString& value) {
        SetProfileValue(&lines, m[10], m[key], value);
    };

    put(31, s.CurrencyName);
    put(32, CompleteTimeText(s.BandAStart, context.timeSeparator));
    put(33, CompleteTimeText(s.BandBStart, context.timeSeparator));
    put(164, s.UnitPrice);
    put(34, s.BandASecondsPerUnit);
    put(35, s.BandBSecondsPerUnit);
    put(36, BoolText(s.WeekendsAtBandB));
    put(38, s.TimeRate);
    put(40, s.LogFilePath);
    put(41, s.ConnectSound);
    put(42, s.DisconnectSound);
    put(43, s.TimesUpSound);
    put(211, s.CoinSound);
    if (s.AlarmText.isEmpty()) {
        s.AlarmText = m[151];
    }
    // Switching the alarm off forgets its minutes and text.
    const bool alarm = s.AlarmEnabled == 1;
    put(46, BoolText(alarm));
    put(48, alarm ? SignedNumberText(s.AlarmMinutes) : QString());
    put(49, alarm ? s.AlarmText : QString());
    put(19, SignedNumberText(s.MessageSeconds));
    put(170, BoolText(s.ShowWatch == 1));
    put(183, BoolText(s.WatchOnTop == 1));
    put(186, BoolText(s.WatchSeconds == 1));
    put(177, BoolText(s.StartMessage == 1));
    put(179, BoolText(s.EndMessage == 1));
    put(249, BoolText(s.TimesUpAction == 1));
    put(266, s.DialerType);

    const bool written = ReplaceTextLines(target, lines);
    // Only the boundaries follow the saved start times; the hourly rates
    // stay as the dialog supplied them.
    const QString rateA = s.BandAHourlyRate;
    const QString rateB = s.BandBHourlyRate;
    DeriveRateValues(s, context.timeSeparator);
    s.BandAHourlyRate = rateA;
    s.BandBHourlyRate = rateB;
    return written;
}

void ResetSettings(SettingsRecord& s, const QString& programFolder) {
    s.CurrencyName = QStringLiteral("Dollars");
    s.UnitPrice = QStringLiteral("0.00");
    s.TimeRate = QStringLiteral("0.00");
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
    s.SettingsFilePath = programFolder + QStringLiteral("/wendmark.cfg");
}

}  // namespace wendmark
