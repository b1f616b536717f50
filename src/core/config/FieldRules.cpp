// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/config/FieldRules.h"

#include <algorithm>
#include <cmath>

#include "core/charges/ChargeEngine.h"
#include "core/charges/EventSounds.h"
#include "core/common/NumberText.h"
#include "core/common/SessionTimes.h"
#include "core/platform/FileLookup.h"

namespace wendmark {
namespace {

// Steps of 0.01 add up with binary rounding errors; ten decimals are more
// than any amount the program shows and keep 0.1 + 0.2 at 0.3.
double Clean(double value) {
    return std::round(value * 1e10) / 1e10;
}

// Halves round to the even neighbour in the default rounding mode, so "2.5" counts as 2. The clamp
// comes before the cast because casting a double that does not fit an int is undefined.
int WholeValue(const QString& text) {
    const double value = std::nearbyint(NumberValue(text));
    return static_cast<int>(std::clamp(value, -32768.0, 32767.0));
}

}  // namespace

QString MoneyText(double amount) {
    QString text = QString::number(Clean(amount), 'f', 10);
    // With ten decimals always written, the loop stops at the point at the latest and cannot eat
    // zeros of the whole part: 100 goes through "100." to "100" and ends as "100.00".
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    // A tiny negative amount can round to negative zero, whose sign must not show.
    if (text == QLatin1String("-0")) {
        text = QStringLiteral("0");
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0) {
        return text + QStringLiteral(".00");
    }
    // A difference of 2 means one digit after the point, as in "0.5"; longer fractions such as
    // "0.125" stay as they are.
    return text.size() - point == 2 ? text + QLatin1Char('0') : text;
}

QString SpinMoney(const QString& text, double step, MoneyKind kind) {
    // The sum is cleaned before the comparisons below, so that a binary error cannot push an exact
    // 0.01 under the limit.
    double value = Clean(MoneyValue(text) + step);
    if (kind == MoneyKind::Price) {
        value = std::max(value, 0.0);
    } else if ((step <= -1.0 && value < 1.0) || value < 0.01) {
        // A step of -1 from 1.50 leaves 0.50 and lands here, while -0.01 from 0.51 keeps its 0.50.
        value = 0.0;
    }
    return MoneyText(value);
}

QString SpinWhole(const QString& text, int delta, int lowest, int highest) {
    return QString::number(std::clamp(WholeValue(text) + delta, lowest, highest));
}

QString SpinTime(const QString& typed, TimePart part, int delta, const QString& timeSeparator) {
    constexpr qsizetype kLongestTime = 5;  // "23:59"
    const QString text = typed.right(kLongestTime);
    const TimeOfDayText parts = SplitTimeOfDay(text, timeSeparator);
    QString hourText = parts.hours;
    QString minuteText = parts.minutes;
    if (!parts.separated && timeSeparator.isEmpty() && text.size() > 2) {
        // With no separator to split at, the last two characters are the minutes: "830" is 8 and
        // 30.
        hourText = text.left(text.size() - 2);
        minuteText = text.right(2);
    }
    int hour = WholeValue(hourText);
    int minute = WholeValue(minuteText);
    // Whatever was typed, the arrows start from a time of day.
    if (hour < 0 || hour > 23) {
        hour = 0;
    }
    if (minute < 0 || minute > 59) {
        minute = 0;
    }
    if (part == TimePart::Minute) {
        // The remainder keeps the sign of `delta`, so 60 is added before the second one: 0 stepped
        // by -1 gives 59.
        minute = (minute + delta % 60 + 60) % 60;
    } else {
        hour = (hour + delta % 24 + 24) % 24;
    }
    // Under an empty separator, the two-digit minutes are what lets the next step split the text
    // again.
    return QString::number(hour) + timeSeparator +
           QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0'));
}

QString KeepLastThree(const QString& text) {
    return text.size() > 3 ? text.right(3) : text;
}

QString HourlyRateText(const QString& unitPrice, const QString& secondsPerUnit) {
    return QString::number(ComputeHourlyRate(unitPrice, secondsPerUnit), 'f', 2);
}

QString SecondsPerUnitText(const QString& unitPrice, const QString& hourlyRate) {
    return QString::number(ComputeSecondsPerUnit(unitPrice, hourlyRate));
}

QString PadOneDecimal(const QString& text) {
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point >= 0 && text.size() - point == 2 ? text + QLatin1Char('0') : text;
}

bool NameHasDot(const QString& path) {
    return FileNamePart(path).contains(QLatin1Char('.'));
}

QString CompleteExtension(const QString& path, const QString& extension) {
    if (path.endsWith(extension, Qt::CaseInsensitive)) {
        return path;
    }
    // `extension` must begin with its dot, which is dropped here: "trip." becomes "trip.log".
    return NameHasDot(path) ? path + extension.mid(1) : path + extension;
}

QString LogPathRule(const QString& text, const QString& programFolder) {
    const QString path = CompleteExtension(text, QStringLiteral(".log"));
    return path.contains(QLatin1Char('/')) ? path : programFolder + QLatin1Char('/') + path;
}

QString SoundFieldRule(const QString& text, const QString& programFolder) {
    if (text.isEmpty()) {
        // Completing an empty text would turn it into ".wav".
        return text;
    }
    const QString name = CompleteExtension(text, QStringLiteral(".wav"));
    // The lookup only decides whether the name stays; the field gets the completed name, not the
    // path found.
    return FindSoundFile(name, programFolder).isEmpty() ? QString() : name;
}

}  // namespace wendmark

namespace wendmark {

QString SettingsPathRule(const QString& path, const QString& programFolder) {
    return path.contains(QLatin1Char('/')) ? path : programFolder + QLatin1Char('/') + path;
}

}  // namespace wendmark
