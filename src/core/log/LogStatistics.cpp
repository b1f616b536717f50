// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/LogStatistics.h"

#include <cmath>
#include <limits>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/log/LineMoments.h"
#include "core/log/LogFormat.h"
#include "core/log/PeriodVolume.h"
#include "core/log/SessionBlocks.h"
#include "core/platform/LocaleFormats.h"

namespace wendmark {
namespace {

// Walks a session log line by line and turns it into the totals, averages and date texts of the
// statistics. ComputeStatistics looks for the log-in that begins the count, then recognises the
// lines after it by their labels and adds their figures to one Totals, which ResultText lays out
// in the catalogue's words. Money stays in whole millionths from AmountMicros through the sums and
// becomes a double only for averaging and display. The remaining functions serve the date boxes
// that supply the range, where a marker message can stand in place of a date.
constexpr double kMicros = double(kAmountMicros);

}  // namespace

// Works on the raw bytes: " 12.5" gives whole 12 and fraction 500000, so 12500000, and "- .50"
// gives -500000. Reading stops at the first byte that does not fit, so a currency name after the
// amount is ignored.
qint64 AmountMicros(QByteArrayView bytes) {
    qsizetype at = 0;
    auto skipBlanks = [&] {
        while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t')) {
            ++at;
        }
    };
    skipBlanks();
    // The sign is kept apart until the end, because "-.50" has a whole part of 0, which cannot
    // carry it.
    const bool negative = at < bytes.size() && bytes[at] == '-';
    if (at < bytes.size() && (bytes[at] == '-' || bytes[at] == '+')) {
        ++at;
        skipBlanks();
    }
    qint64 whole = 0;
    for (; at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9'; ++at) {
        // Tested before the next digit is taken in, since the value is still to be multiplied by
        // ten here and by a million below. Too many digits give 0 for the whole amount rather than
        // a shortened number.
        if (whole > (std::numeric_limits<qint64>::max() / 10) / 1000000) {
            return 0;
        }
        whole = whole * 10 + (bytes[at] - '0');
    }
    qint64 fraction = 0;
    // The worth of the first decimal in millionths. Each further digit is worth a tenth of the one
    // before, so ".25" adds 200000 and 50000, and missing digits need no padding.
    qint64 scale = 100000;
    if (at < bytes.size() && bytes[at] == '.') {
        for (++at; at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9'; ++at) {
            if (scale > 0) {
                fraction += (bytes[at] - '0') * scale;
                scale /= 10;
            } else if (scale == 0 && bytes[at] >= '5') {
                fraction += 1;  // rounds at the seventh decimal
                scale = -1;
            }
        }
    }
    const qint64 micros = whole * 1000000 + fraction;
    return negative ? -micros : micros;
}

// The line must begin with the label; the caller checks that first, as the slice relies on it. The
// equals part is limited to what is left, so a line that ends right after its label gives 0
// instead of a slice past the end.
qint64 ChargeLineMicros(QByteArrayView line, const QByteArray& label) {
    const QByteArrayView after = line.sliced(label.size());
    return AmountMicros(after.sliced(std::min(kLabelEquals.size(), after.size())));
}

namespace {

// Nothing for a blank box or one that holds a marker message. For the from box that lets the count
// begin at the first session with a readable date; for the to box it means today.
std::optional<QDate> BoxDate(const QString& text, const MessageCatalogue& messages,
                             const LocaleFormats& formats) {
    if (text.trimmed().isEmpty() || text == messages[kMsgNoSessionsMarker] ||
        text == messages[kMsgOutOfOrder]) {
        return std::nullopt;
    }
    return formats.ParseDate(text);
}

// A sum shown as the band and hourly sums are: a blank before it, no zero
// before the point (" .50").
QString SumText(qint64 micros) {
    const QString text = FormatAmount(double(micros) / kMicros);
    // "0.50" turns into " .50": the blank takes the place of the dropped zero, so the width stays
    // the same.
    return text.startsWith(QStringLiteral("0.")) ? QLatin1Char(' ') + text.mid(1) : text;
}

// A sum shown as the total is: no blank, a zero before the point ("0.50");
// nothing counted shows as 0.00.
QString TotalText(qint64 micros) {
    if (micros == 0) {
        return QStringLiteral("0.00");
    }
    return FormatAmount(double(micros) / kMicros).trimmed();
}

// The bytes of the sessions whose blocks hold a data line; a block's first
// readable one counts, once.
struct VolumeTotals {
    DataVolume bytes;
    // Counts blocks with readable counts, which can be fewer than the sessions that ended;
    // VolumeLines compares the two.
    qint64 sessions = 0;
    // Set once the current block has given its counts, and cleared by ComputeStatistics at a
    // log-in.
    bool blockCounted = false;

    void Add(const DataVolume& volume) {
        AddVolume(bytes, volume);
        ++sessions;
        blockCounted = true;
    }
};

// The sums of one run. The sessions include the interrupted ones, so those that ended are the
// difference. The three amounts are millionths, each read from its own kind of line: the total is
// not worked out from the other two.
struct Totals {
    qint64 sessions = 0;
    qint64 interrupted = 0;
    qint64 seconds = 0;
    qint64 band = 0;
    qint64 hourly = 0;
    qint64 total = 0;
    VolumeTotals volume;
};

// "Data moved: 12.4 MB received, 1.1 MB sent", and how many of the sessions
// that ended it comes from when some had no counts. Nothing where none had
// any, so that a log without data lines reads as it always has.
QString VolumeLines(const Totals& totals, const MessageCatalogue& m) {
    if (totals.volume.sessions == 0) {
        return {};
    }
    const QChar blank = QLatin1Char(' ');
    QString text = QLatin1Char('\n') + m[kMsgDataMoved] + VolumeText(m, totals.volume.bytes);
    const qint64 ended = totals.sessions - totals.interrupted;
    // With 5 sessions, 1 of them interrupted and 3 with counts, this adds the "3 of 4" line; with
    // counts for all 4 it is left out.
    if (totals.volume.sessions < ended) {
        text += QLatin1Char('\n') + QString::number(totals.volume.sessions) + blank + m[kMsgOf] +
                blank + QString::number(ended) + blank + m[kMsgSessionsHadCounts];
    }
    return text;
}

// "1 hr, 5 min and 19 sec": only the units that are there, "and" only
// between two of them, so that "per session" follows without a comma. The
// screen alone shows it; no log holds it.
QString AverageDurationText(qint64 seconds, const MessageCatalogue& m) {
    const QChar blank = QLatin1Char(' ');
    QStringList parts;
    // 3919 seconds split into 1, 5 and 19. Hours are not carried into days, so 90000 seconds show
    // as 25 hours.
    const std::pair<qint64, int> units[] = {
        {seconds / 3600, kMsgHours}, {seconds / 60 % 60, kMsgMinutes}, {seconds % 60, kMsgSeconds}};
    for (const auto& [count, unit] : units) {
        if (count > 0) {
            parts.append(QString::number(count) + blank + m[unit]);
        }
    }
    if (parts.isEmpty()) {
        return QString::number(0) + blank + m[kMsgSeconds];
    }
    // The last unit is taken off so that "and" can join it to the others; a lone one, as for 7200
    // seconds, is returned as it is.
    const QString last = parts.takeLast();
    return parts.isEmpty() ? last
                           : parts.join(QStringLiteral(", ")) + blank + m[kMsgAnd] + blank + last;
}

// Prints the range as given, so it must already hold the settled dates. Band, hourly and
// interrupted lines appear only when there is something to show; the total line is there even at
// zero. For the average charge, 1.00 over 3 sessions gives 33 full hundredths plus one, shown as
// 0.34.
QString ResultText(const Totals& totals, const StatisticsRange& range,
                   const StatisticsContext& context) {
    const MessageCatalogue& m = context.messages;
    const QString currency = QLatin1Char(' ') + context.currency + QLatin1Char('\n');
    const QChar blank = QLatin1Char(' ');
    auto number = [](qint64 value) { return QString::number(value); };

    QString text = m[kMsgStatisticsFrom] + range.from + m[kMsgTo] + range.to + QLatin1Char('.') +
                   QLatin1Char('\n');
    text += m[kMsgSessionsLabel] + number(totals.sessions) + m[kMsgComma] + blank +
            m[kMsgTimeOnLineLabel] + SignedNumberText(totals.seconds / 3600) + blank +
            m[kMsgHours] + QLatin1Char(',') + SignedNumberText(totals.seconds / 60 % 60) + blank +
            m[kMsgMinutes] + blank;
    if (totals.seconds % 60 > 0) {
        text += m[kMsgAnd] + blank + number(totals.seconds % 60) + blank + m[kMsgSeconds];
    }
    text += QLatin1Char('\n');
    if (totals.interrupted != 0) {
        text += SignedNumberText(totals.interrupted) + blank + m[kMsgOfThemInterrupted] +
                QLatin1Char('\n');
    }
    if (totals.band > 0) {
        text += m[kMsgBandCharges] + SumText(totals.band) + currency;
    }
    if (totals.hourly > 0) {
        text += m[kMsgHourlyCharges] + SumText(totals.hourly) + currency;
    }
    text += m[kMsgTotalCharges] + TotalText(totals.total) + currency;

    // The averages are over the sessions that ended; none gives 0.
    const qint64 complete = totals.sessions - totals.interrupted;
    // An interrupted line adds a session but no seconds, so leaving it in the divisor would pull
    // the average down. The test also keeps a range with no ended session from dividing by zero.
    const qint64 average =
        complete > 0 ? std::llround(double(totals.seconds) / double(complete)) : 0;
    // Rounded up to the next whole hundredth, as the program always has.
    const qint64 averageCharge =
        complete > 0
            ? (qint64(std::floor(double(totals.total) / (double(complete) * 10000.0))) + 1) * 10000
            : 0;
    text += m[kMsgAverage] + AverageDurationText(average, m) + m[kMsgPerSession] +
            QLatin1Char('\n') + m[kMsgAverageCharge] + TotalText(averageCharge) + blank +
            context.currency + VolumeLines(totals, m);
    return text;
}

}  // namespace

// With the unit words of the catalogue, " 1 days 2 hr 5 min and 9 sec" gives 86400 + 7200 + 300 +
// 9 = 93909.
qint64 DurationTextSeconds(const QString& text, const MessageCatalogue& messages) {
    const std::pair<int, qint64> units[] = {
        {kMsgDays, 86400}, {kMsgHours, 3600}, {kMsgMinutes, 60}, {kMsgSeconds, 1}};
    // The words of the text, as views into it.
    QList<QStringView> words;
    const QStringView all(text);
    qsizetype at = 0;
    while (at < all.size()) {
        while (at < all.size() && all.at(at).isSpace()) {
            ++at;
        }
        const qsizetype begin = at;
        while (at < all.size() && !all.at(at).isSpace()) {
            ++at;
        }
        if (at > begin) {
            words.append(all.sliced(begin, at - begin));
        }
    }
    qint64 seconds = 0;
    // Looks at each word together with the next. A number counts only when a unit word follows it
    // directly, so "and" is passed over and a number at the very end adds nothing.
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        bool isNumber = false;
        const qint64 value = words.at(i).toLongLong(&isNumber);
        if (!isNumber || value < 0) {
            continue;
        }
        for (const auto& [unit, factor] : units) {
            // The catalogue's unit text may have blanks around it, while the words split above
            // have none.
            if (words.at(i + 1) == QStringView(messages[unit]).trimmed()) {
                seconds += value * factor;
                break;
            }
        }
    }
    return seconds;
}

// Two loops share one line index: the first finds the session that begins the count, the second
// goes on from there to the end of the range. A session is counted by its duration line or its
// interrupted line, not by its log-in.
StatisticsOutcome ComputeStatistics(const LogText& log, const StatisticsContext& context,
                                    const StatisticsRange& range) {
    const MessageCatalogue& m = context.messages;
    const LocaleFormats& formats = context.formats;
    const LogLabels labels(m, log);
    LineMoments dates(log, labels, formats, {});
    // The file's last line is never counted: it is a session still on line,
    // or the blank line that ends the last block.
    const qsizetype last = log.LineCount() - 1;

    StatisticsOutcome outcome{range, {}};
    const std::optional<QDate> from = BoxDate(range.from, m, formats);
    std::optional<QDate> first;
    qsizetype line = 0;
    // The index still moves on after the match, so the second loop begins on the line after that
    // log-in.
    for (; line < last && !first; ++line) {
        if (log.LineStartsWith(line, labels.logIn)) {
            const std::optional<QDate> date = dates.DateOf(log.LineBytes(line));
            if (BeginsCount(date, from)) {
                first = date;
            }
        }
    }
    // An empty log ends here too, as the last index is then -1 and the loop does not run. Both
    // boxes come back empty.
    if (!first) {
        outcome.range = StatisticsRange{};
        outcome.text = QLatin1Char('\n') + m[kMsgNoSessionInRange];
        return outcome;
    }
    outcome.range.from = formats.ShortDate(*first);

    std::optional<QDate> to;
    // Settles the to date on first use and keeps it. A date before the first counted session is
    // replaced by today, in the box as well; a usable one leaves the box's text as it was entered.
    auto toDate = [&]() {
        if (!to) {
            to = BoxDate(outcome.range.to, m, formats);
            if (!to || *to < *first) {
                to = context.today;
                outcome.range.to = formats.ShortDate(context.today);
            }
        }
        return *to;
    };
    Totals totals;
    ReadOnce<qint64> durations;
    // Only for a line already known to begin with the label.
    auto after = [&](qsizetype at, const QByteArray& label) {
        return log.LineBytes(at).sliced(label.size());
    };
    for (; line < last; ++line) {
        const QByteArrayView bytes = log.LineBytes(line);
        if (bytes.isEmpty() || BeginsWithLabel(bytes, labels.title)) {
            continue;
        }
        // A session that ends, or starts, after the range ends the count.
        const bool logIn = BeginsWithLabel(bytes, labels.logIn);
        if (logIn || BeginsWithLabel(bytes, labels.logOff)) {
            // The log-off is tested as well as the log-in, so a session that runs past the last
            // day ends the count before the lines below its log-off are added.
            if (EndsCount(dates.DateOf(bytes), toDate())) {
                break;
            }
            // A log-in opens a new block, whose data line may count again; a log-off belongs to
            // the block already open and leaves the mark alone.
            totals.volume.blockCounted = totals.volume.blockCounted && !logIn;
        } else if (BeginsWithLabel(bytes, labels.duration)) {
            ++totals.sessions;
            totals.seconds += durations.Get(after(line, labels.duration), [&](QByteArrayView text) {
                return DurationTextSeconds(log.Decode(text), m);
            });
        } else if (BeginsWithLabel(bytes, labels.bandCharge)) {
            totals.band += ChargeLineMicros(bytes, labels.bandCharge);
        } else if (BeginsWithLabel(bytes, labels.hourlyCharge)) {
            totals.hourly += ChargeLineMicros(bytes, labels.hourlyCharge);
        } else if (BeginsWithLabel(bytes, labels.total)) {
            // The amount is read straight after the label here, with no equals part to skip as on
            // the charge lines.
            totals.total += AmountMicros(after(line, labels.total));
        } else if (bytes == QByteArrayView(labels.interrupted)) {
            // Raising both counters keeps sessions minus interrupted equal to the number of
            // duration lines, which the averages divide by.
            ++totals.interrupted;
            ++totals.sessions;
        } else if (!totals.volume.blockCounted && BeginsWithLabel(bytes, labels.data)) {
            // Last: a log from before byte counts never gets this far.
            if (const std::optional<DataVolume> volume = DataCounts(bytes, labels.data)) {
                // Only readable counts set the mark, so after a data line that cannot be read a
                // later one in the same block can still count.
                totals.volume.Add(*volume);
            }
        }
    }
    // Without a further log-in or log-off line the to date is not settled yet, and ResultText
    // prints it.
    toDate();
    outcome.text = ResultText(totals, outcome.range, context);
    return outcome;
}

// The period follows from today and the billing day alone. An allowance of zero or less returns
// before the log is read.
QString AllowancePeriodText(const LogText& log, const StatisticsContext& context,
                            int allowanceMegabytes, int billingDay) {
    if (allowanceMegabytes <= 0) {
        return {};
    }
    const BillingPeriod period = PeriodAround(context.today, billingDay);
    const PeriodBytes used =
        PeriodBytesIn(log, period, PeriodLogContext{context.messages, context.formats}, true);
    return context.messages[kMsgAllowanceSince] + QLatin1Char(' ') +
           context.formats.ShortDate(period.start) + QStringLiteral(": ") +
           AllowanceText(used.bytes, allowanceMegabytes, context.messages);
}

// Unlike the statistics, this looks at the last line too, so a session still on line can supply
// the date. Log-ins without a readable date are passed over.
QString FirstSessionDate(const LogText& log, const StatisticsContext& context) {
    const LogLabels labels(context.messages, log);
    LineMoments dates(log, labels, context.formats, {});
    for (qsizetype line = 0; line < log.LineCount(); ++line) {
        if (log.LineStartsWith(line, labels.logIn)) {
            if (const std::optional<QDate> date = dates.DateOf(log.LineBytes(line))) {
                return context.formats.ShortDate(*date);
            }
        }
    }
    return context.messages[kMsgNoSessionsMarker];
}

QString QuickDateText(QuickDate which, const QDate& today, const LocaleFormats& formats) {
    // Both dates of last month step back from here, not from today, so the lengths of the months
    // do not matter: March 31 leads to February 1 and to February's last day, and January leads
    // into the year before.
    const QDate firstOfMonth(today.year(), today.month(), 1);
    QDate date = today;
    switch (which) {
        case QuickDate::FirstOfYear:
            date = QDate(today.year(), 1, 1);
            break;
        case QuickDate::FirstOfMonth:
            date = firstOfMonth;
            break;
        case QuickDate::FirstOfLastMonth:
            date = firstOfMonth.addMonths(-1);
            break;
        case QuickDate::EndOfLastMonth:
            date = firstOfMonth.addDays(-1);
            break;
        case QuickDate::Today:
            break;
    }
    return formats.ShortDate(date);
}

// The markers are tested before any date is read, and a box out of order outranks the one for no
// sessions. With 5/2 in the from box and 5/1 just entered in the to box, the to box gets the
// marker and the from box keeps its date; equal dates pass.
StatisticsRange CheckDateOrder(const StatisticsRange& range, DateBox edited,
                               const MessageCatalogue& messages, const LocaleFormats& formats,
                               DateCheck when) {
    const QString& noSessions = messages[kMsgNoSessionsMarker];
    const QString& outOfOrder = messages[kMsgOutOfOrder];
    if (range.from.isEmpty() || range.to.isEmpty() || range.from == outOfOrder ||
        range.to == outOfOrder) {
        return range;
    }
    if (range.from == noSessions || range.to == noSessions) {
        return StatisticsRange{noSessions, noSessions};
    }
    auto dateOf = [&](const QString& text, DateBox box) -> std::optional<QDate> {
        const std::optional<QDate> date = formats.ParseDate(text);
        // The date is written back in both forms and must match the typed text, apart from blanks
        // at the ends. The other box is not held to this, since it is not the one being typed in.
        if (date && when == DateCheck::Typing && box == edited &&
            formats.ShortDate(*date) != text.trimmed() &&
            formats.LongDate(*date) != text.trimmed()) {
            return std::nullopt;
        }
        return date;
    };
    const std::optional<QDate> from = dateOf(range.from, DateBox::From);
    const std::optional<QDate> to = dateOf(range.to, DateBox::To);
    StatisticsRange checked = range;
    // With either date missing there is nothing to compare, and both boxes stay as they are.
    if (from && to && *from > *to) {
        (edited == DateBox::From ? checked.from : checked.to) = outOfOrder;
    }
    return checked;
}

}  // namespace wendmark
