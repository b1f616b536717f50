// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/LineMoments.h"

#include <algorithm>

#include "core/common/SessionTimes.h"
#include "core/log/SessionBlocks.h"
#include "core/platform/LocaleFormats.h"

namespace wendmark {
namespace {

// A time as the program writes it, "10:05:00" (or "9:05:00"), read straight
// from its bytes; nothing for any other text, which ParseTimeText reads.
// Only a separator that cannot change how such a text splits allows it.
std::optional<QTime> PlainTime(QByteArrayView text, bool plainSeparator) {
    // Seven or eight bytes leave one or two for the hour, so both separators are found by counting
    // from the end: in "9:05:00" they stand at 1 and 4, in "10:05:00" at 2 and 5.
    const qsizetype size = text.size();
    if (!plainSeparator || (size != 7 && size != 8) || text[size - 3] != ':' ||
        text[size - 6] != ':') {
        return std::nullopt;
    }
    int fields[3] = {0, 0, 0};
    int field = 0;
    for (qsizetype at = 0; at < size; ++at) {
        const char c = text[at];
        if (at == size - 6 || at == size - 3) {
            ++field;
        } else if (c >= '0' && c <= '9') {
            fields[field] = fields[field] * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    // Digits alone do not make a time: "25:00:00" gets this far and is refused here, which leaves
    // it to ParseTimeText.
    const QTime time(fields[0], fields[1], fields[2]);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

}  // namespace

// The log, labels and formats are held by reference and must outlive this object. The separator is
// fixed here, so times_ can use a time's bytes alone as its key.
LineMoments::LineMoments(const LogText& log, const LogLabels& labels, const LocaleFormats& formats,
                         QString timeSeparator)
    : log_(log),
      labels_(labels),
      formats_(formats),
      separator_(std::move(timeSeparator)),
      plainSeparator_(separator_.isEmpty() || separator_ == QLatin1String(":") ||
                      std::none_of(separator_.cbegin(), separator_.cend(), [](QChar c) {
                          return c == QLatin1Char(':') || c.isDigit() || c.isSpace();
                      })) {}

std::optional<QDate> LineMoments::DateOf(QByteArrayView line, qsizetype from) {
    // An empty word would be found at once at `from` and make the rest of the line pass for a
    // date, so it counts as not found.
    const qsizetype on = labels_.on.isEmpty() ? -1 : line.indexOf(labels_.on, from);
    if (on < 0) {
        return std::nullopt;
    }
    // A text that gives no date is kept as well, so an unreadable date repeated over many lines is
    // decoded once.
    return dates_.Get(line.sliced(on + labels_.on.size()), [this](QByteArrayView date) {
        return formats_.ReadLongDate(log_.Decode(date));
    });
}

std::optional<LineMoments::Moment> LineMoments::MomentOf(QByteArrayView line,
                                                         const QByteArray& label) {
    if (!line.startsWith(label)) {
        return std::nullopt;
    }
    // The search starts behind the label, so the same word inside the label is not taken for the
    // one before the date.
    const std::optional<QDate> date = DateOf(line, label.size());
    if (!date) {
        return std::nullopt;
    }
    // The time is what follows the label up to the next blank.
    const QByteArrayView afterLabel = line.sliced(label.size());
    const qsizetype blank = afterLabel.indexOf(' ');
    const QByteArrayView timeText = blank < 0 ? afterLabel : afterLabel.first(blank);
    // The usual form needs neither decoding nor a cache lookup; the rest is parsed once per
    // distinct text.
    std::optional<QTime> time = PlainTime(timeText, plainSeparator_);
    if (!time) {
        time = times_.Get(timeText, [this](QByteArrayView text) {
            return ParseTimeText(log_.Decode(text).trimmed(), separator_);
        });
    }
    if (!time) {
        return std::nullopt;
    }
    return Moment{*date, *time};
}

}  // namespace wendmark
