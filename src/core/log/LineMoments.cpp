// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/LineMoments.h"

#include "core/common/SessionTimes.h"
#include "core/log/SessionBlocks.h"
#include "core/platform/LocaleFormats.h"

namespace wendmark {

std::optional<QDate> LineMoments::DateOf(QByteArrayView line, qsizetype from) {
    const qsizetype on = labels_.on.isEmpty() ? -1 : line.indexOf(labels_.on, from);
    if (on < 0) {
        return std::nullopt;
    }
    return dates_.Get(line.sliced(on + labels_.on.size()), [this](QByteArrayView date) {
        return formats_.ReadLongDate(log_.Decode(date));
    });
}

std::optional<LineMoments::Moment> LineMoments::MomentOf(QByteArrayView line,
                                                         const QByteArray& label) {
    if (!line.startsWith(label)) {
        return std::nullopt;
    }
    const std::optional<QDate> date = DateOf(line, label.size());
    if (!date) {
        return std::nullopt;
    }
    // The time is what follows the label up to the next blank.
    const QByteArrayView afterLabel = line.sliced(label.size());
    const qsizetype blank = afterLabel.indexOf(' ');
    const QByteArrayView timeText = blank < 0 ? afterLabel : afterLabel.first(blank);
    const std::optional<QTime> time = times_.Get(timeText, [this](QByteArrayView text) {
        return ParseTimeText(log_.Decode(text).trimmed(), separator_);
    });
    if (!time) {
        return std::nullopt;
    }
    return Moment{*date, *time};
}

}  // namespace wendmark
