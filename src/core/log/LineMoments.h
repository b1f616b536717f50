// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QTime>

#include <optional>

#include "core/log/LogText.h"

namespace wendmark {

class LocaleFormats;
struct LogLabels;

// What a piece of a line means, read once per distinct text: a log of years
// holds many sessions of the same day, at the same time and of the same
// length.
template <typename Value>
class ReadOnce {
  public:
    template <typename Read>
    const Value& Get(QByteArrayView bytes, Read read) {
        // Sessions of one day follow each other: the last text is tried
        // first, without hashing.
        if (!lastKey_.isNull() && QByteArrayView(lastKey_) == bytes) {
            return lastValue_;
        }
        // Looked up without copying the bytes; copied only when new.
        const QByteArray key = QByteArray::fromRawData(bytes.data(), bytes.size());
        auto known = cache_.constFind(key);
        if (known == cache_.cend()) {
            known = cache_.insert(bytes.toByteArray(), read(bytes));
        }
        // Shared with the cache's own key and value, not copied.
        lastKey_ = known.key();
        lastValue_ = known.value();
        return lastValue_;
    }

  private:
    QHash<QByteArray, Value> cache_;
    QByteArray lastKey_;
    Value lastValue_{};
};

// The moments that log-in and log-off lines record (label, time, message
// 26, long date), read from the line's bytes as ParseMomentLine reads the
// line's text.
class LineMoments {
  public:
    LineMoments(const LogText& log, const LogLabels& labels, const LocaleFormats& formats,
                QString timeSeparator);

    // The long date after the first message 26 at or after `from`.
    std::optional<QDate> DateOf(QByteArrayView line, qsizetype from = 0);

    struct Moment {
        QDate date;
        QTime time;
    };
    // Empty when the line lacks the label, the time or the date.
    std::optional<Moment> MomentOf(QByteArrayView line, const QByteArray& label);

  private:
    const LogText& log_;
    const LogLabels& labels_;
    const LocaleFormats& formats_;
    QString separator_;
    // Whether a time written "10:05:00" can be read from its bytes.
    bool plainSeparator_;
    ReadOnce<std::optional<QDate>> dates_;
    ReadOnce<std::optional<QTime>> times_;
};

}  // namespace wendmark
