// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/CsvExport.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/common/LabelText.h"
#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/log/LineMoments.h"
#include "core/log/LogFormat.h"
#include "core/log/LogStatistics.h"
#include "core/log/SessionBlocks.h"

namespace wendmark {
namespace {

// The total line's currency word: what follows its amount.
QString CurrencyOfTotal(const QString& afterLabel) {
    // From " 12.50 US Dollar" the trimmed text has its first blank after 12.50, which gives "US
    // Dollar"; an amount with nothing after it gives an empty currency.
    const QString text = afterLabel.trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : text.mid(blank + 1).trimmed();
}

// A record's texts in UTF-8, as the CSV writes them: views of the log's
// own bytes where they already are UTF-8, else of the reader's buffers,
// valid while the record is visited.
struct RecordTexts {
    QByteArrayView title;
    QByteArrayView comment;
    QByteArrayView currency;
};

// Reads the blocks' records, with what repeats from session to session (a
// date, a time, a duration, a currency) read once. With `texts` the title,
// comment and currency go there, not into the record, so that a log's rows
// are read without making a string for each.
class RecordReader {
  public:
    RecordReader(const LogText& log, const RecordContext& context)
        : log_(log),
          context_(context),
          labels_(context.messages, log),
          moments_(log, labels_, context.formats, context.timeSeparator) {}

    // Each block gets a fresh record, so nothing carries over from the session before. It lives
    // only for the visit; a visitor copies what it wants to keep.
    void ForEach(const std::function<void(const SessionRecord&)>& visit) {
        ForEachSessionBlock(log_, labels_, [&](const SessionBlock& block) {
            SessionRecord record;
            Read(block, record, nullptr);
            visit(record);
        });
    }

    // As ForEach, but title, comment and currency arrive in `texts`, and the record's own strings
    // for them stay unset. The next block reuses the buffers behind the views, so they must not be
    // kept past the visit.
    void ForEachWithTexts(
        const std::function<void(const SessionRecord&, const RecordTexts&)>& visit) {
        ForEachSessionBlock(log_, labels_, [&](const SessionBlock& block) {
            SessionRecord record;
            RecordTexts texts;
            Read(block, record, &texts);
            visit(record, texts);
        });
    }

  private:
    void Read(const SessionBlock& block, SessionRecord& record, RecordTexts* texts) {
        record.interrupted = block.interrupted;
        record.open = block.open;
        if (block.hasTitle()) {
            ReadLabelled(block.first, &record.title, texts ? &texts->title : nullptr,
                         &titleScratch_);
        }
        if (block.comment >= 0) {
            ReadLabelled(block.comment, &record.comment, texts ? &texts->comment : nullptr,
                         &commentScratch_);
        }
        // A log-in line that cannot be read as a moment leaves the start unset, and the record is
        // still visited.
        if (const auto start = moments_.MomentOf(log_.LineBytes(block.logIn), labels_.logIn)) {
            record.startDate = start->date;
            record.startTime = start->time;
        }
        // An open or interrupted session keeps `seconds` unset, which Row takes as the sign to
        // leave the end and duration columns empty.
        if (!block.open && !block.interrupted) {
            ReadEndLines(block, record, texts);
        }
    }

    // A title or comment line's text: what follows its first " = ".
    void ReadLabelled(qsizetype line, QString* text, QByteArrayView* utf8, QByteArray* scratch) {
        if (!utf8) {
            *text = LabelledLineText(log_, line);
            return;
        }
        const QByteArrayView equals(kLabelEquals.data(), kLabelEquals.size());
        // The search runs on the undecoded bytes and stops at the first match, so a title that
        // itself holds " = " is kept whole. Without a match the view stays empty.
        const qsizetype at = log_.LineBytes(line).indexOf(equals);
        if (at >= 0) {
            *utf8 = log_.Utf8Text(line, at + equals.size(), scratch);
        }
    }

    void ReadEndLines(const SessionBlock& block, SessionRecord& record, RecordTexts* texts) {
        // Lines between log-in and the block's end may come in any order, as each is told by its
        // label. If a duration, charge or total label occurs twice, the later line wins.
        for (qsizetype line = block.logIn + 1; line < block.end; ++line) {
            const QByteArrayView bytes = log_.LineBytes(line);
            // The log-off line is known by the number the block carries, so it is tested before
            // any label.
            if (line == block.logOff) {
                if (const auto end = moments_.MomentOf(bytes, labels_.logOff)) {
                    record.endDate = end->date;
                    record.endTime = end->time;
                }
            } else if (BeginsWithLabel(bytes, labels_.duration)) {
                // The bytes after the label are the key, so a duration text seen before need not
                // be decoded and parsed again.
                record.seconds = durations_.Get(
                    bytes.sliced(labels_.duration.size()), [this](QByteArrayView text) {
                        return DurationTextSeconds(log_.Decode(text), context_.messages);
                    });
            } else if (BeginsWithLabel(bytes, labels_.bandCharge)) {
                record.bandMicros = ChargeLineMicros(bytes, labels_.bandCharge);
            } else if (BeginsWithLabel(bytes, labels_.hourlyCharge)) {
                record.hourlyMicros = ChargeLineMicros(bytes, labels_.hourlyCharge);
            } else if (BeginsWithLabel(bytes, labels_.total)) {
                const QByteArrayView amount = bytes.sliced(labels_.total.size());
                record.totalMicros = AmountMicros(amount);
                ReadCurrency(amount, record, texts);
            } else if (!record.volume && BeginsWithLabel(bytes, labels_.data)) {
                // Reached only while no volume is set: the first data line that yields counts
                // stands, unlike the other labels.
                record.volume = DataCounts(bytes, labels_.data);
            }
        }
    }

    // The key is the whole text after the label, amount included, so two totals in one currency
    // but with different amounts are two keys. The string and the UTF-8 form have a cache each,
    // and one reader run fills just one of them.
    void ReadCurrency(QByteArrayView amount, SessionRecord& record, RecordTexts* texts) {
        if (texts) {
            texts->currency = utf8Currencies_.Get(amount, [this](QByteArrayView text) {
                return CurrencyOfTotal(log_.Decode(text)).toUtf8();
            });
            return;
        }
        record.currency = currencies_.Get(
            amount, [this](QByteArrayView text) { return CurrencyOfTotal(log_.Decode(text)); });
    }

    // Both are references: the log and the context must outlive the reader.
    const LogText& log_;
    const RecordContext& context_;
    // Must stay declared above moments_, which is built from it; members are initialised in the
    // order of declaration.
    const LogLabels labels_;
    LineMoments moments_;
    ReadOnce<qint64> durations_;
    ReadOnce<QString> currencies_;
    ReadOnce<QByteArray> utf8Currencies_;
    // Title and comment have a buffer each because both views are in use during one visit; a
    // shared one would let the comment overwrite the title.
    QByteArray titleScratch_;
    QByteArray commentScratch_;
};

// Bytes written one by one where room for them was made first, so that
// each costs a store: a row makes room for its numbers once, and for each
// text as it comes.
class RowBytes {
  public:
    // The vector's size is the room and size_ is what has been written. Doubling keeps the copying
    // small over many calls: with 10 bytes of room full, asking for 1 more gives 20. Growing may
    // move the bytes, so an earlier View is then no longer valid.
    void MakeRoom(size_t more) {
        if (size_ + more > bytes_.size()) {
            bytes_.resize(std::max(bytes_.size() * 2, size_ + more));
        }
    }
    // Neither Put checks the room: without a MakeRoom that covers it, the store lands past the end
    // of the vector.
    void Put(char c) { bytes_[size_++] = c; }
    void Put(const char* text, size_t length) {
        // An empty text may have no bytes at all to point at.
        if (length > 0) {
            std::memcpy(bytes_.data() + size_, text, length);
            size_ += length;
        }
    }
    template <size_t N>
    void PutLiteral(const char (&text)[N]) {
        // N counts the terminating zero, which must not reach the file: ",no" has N = 4 and writes
        // 3 bytes.
        Put(text, N - 1);
    }
    size_t size() const { return size_; }
    QByteArrayView View() const { return QByteArrayView(bytes_.data(), qsizetype(size_)); }
    // The room is kept, so a writer that flushes does not allocate again for the next piece.
    void Clear() { size_ = 0; }

  private:
    std::vector<char> bytes_;
    size_t size_ = 0;
};

// The most bytes of a row besides its texts: two moments, three amounts,
// four whole numbers, the flags and the separators.
constexpr size_t kRowNumbersRoom = 256;

// Writes exactly `width` digits with leading zeros: 7 in width 2 gives 07. The value must not be
// negative, the width must not exceed the 8 bytes below, and digits beyond the width are dropped.
void AppendDigits(RowBytes& out, int value, int width) {
    char digits[8];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = char('0' + value % 10);
        value /= 10;
    }
    out.Put(digits, size_t(width));
}

void AppendNumber(RowBytes& out, quint64 magnitude, bool negative) {
    // Filled from the end backwards; 24 bytes hold the 20 digits of the largest quint64 and a
    // sign.
    char digits[24];
    int at = sizeof digits;
    // The test comes last so that zero still writes one digit.
    do {
        digits[--at] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) {
        digits[--at] = '-';
    }
    out.Put(digits + at, sizeof digits - size_t(at));
}

void AppendAmount(RowBytes& out, qint64 micros) {
    const bool negative = micros < 0;
    // Negated as an unsigned number, because the smallest qint64 has no positive counterpart and
    // negating it directly would overflow.
    const quint64 magnitude = negative ? 0 - quint64(micros) : quint64(micros);
    // The sign travels separately, as the whole part alone would lose it: -500000 has the whole
    // part 0 and must come out as -0.50.
    AppendNumber(out, magnitude / quint64(kAmountMicros), negative);
    out.Put('.');
    int fraction = int(magnitude % quint64(kAmountMicros));
    int width = 6;
    // Drops trailing zeros but keeps at least two places: 1234500 has the fraction 234500, which
    // shrinks to 2345 in width 4 and gives 1.2345, while a fraction of 0 stops at 00.
    while (width > 2 && fraction % 10 == 0) {
        fraction /= 10;
        --width;
    }
    AppendDigits(out, fraction, width);
}

// RFC 4180 on UTF-8 bytes: the special characters are all ASCII.
void AppendField(RowBytes& out, QByteArrayView text) {
    const bool quote = std::any_of(text.cbegin(), text.cend(), [](char c) {
        return c == ',' || c == '"' || c == '\r' || c == '\n';
    });
    if (!quote) {
        out.MakeRoom(size_t(text.size()));
        out.Put(text.data(), size_t(text.size()));
        return;
    }
    // The worst case is a text of nothing but quotes, each written twice, plus the enclosing pair.
    // The text a"b becomes "a""b".
    out.MakeRoom(size_t(text.size()) * 2 + 2);
    out.Put('"');
    for (const char c : text) {
        out.Put(c);
        if (c == '"') {
            out.Put('"');
        }
    }
    out.Put('"');
}

// The date part of an ISO 8601 moment, as Qt writes it.
QByteArray IsoDateText(const QDate& date) {
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // The four digits written below hold only the years 0 to 9999; any other is left to Qt.
    if (year < 0 || year > 9999) {
        return date.toString(Qt::ISODate).toUtf8();
    }
    RowBytes text;
    text.MakeRoom(10);
    AppendDigits(text, year, 4);
    text.Put('-');
    AppendDigits(text, month, 2);
    text.Put('-');
    AppendDigits(text, day, 2);
    return text.View().toByteArray();
}

// CSV rows built as bytes in a buffer that goes to the sink whenever it
// holds a good part of a page cache's worth, so that no row is formatted
// as text first and the whole table never needs to be in memory.
class CsvWriter {
  public:
    // Rows are added only while less than kFlushAt is waiting, so with twice that room a row of
    // ordinary length never makes the buffer grow.
    explicit CsvWriter(const ByteSink& sink) : sink_(sink) { buffer_.MakeRoom(kFlushAt * 2); }

    void Header(const MessageCatalogue& messages) {
        // Joined and split again so that each column name passes through AppendField by itself. A
        // comma in the messages always separates columns, so a translated name cannot contain one.
        const QStringList names =
            (messages[kMsgCsvHeader] + QLatin1Char(',') + messages[kMsgCsvVolumeColumns])
                .split(QLatin1Char(','));
        for (qsizetype i = 0; i < names.size(); ++i) {
            buffer_.MakeRoom(1);
            if (i > 0) {
                buffer_.Put(',');
            }
            AppendField(buffer_, names.at(i).toUtf8());
        }
        buffer_.MakeRoom(2);
        buffer_.PutLiteral("\r\n");
    }

    // The order of the fields here must match the column names in the two header messages. The
    // result is false only when the buffer was due to be flushed and the sink refused it.
    [[nodiscard]] bool Row(const SessionRecord& r, const RecordTexts& texts) {
        buffer_.MakeRoom(kRowNumbersRoom);
        // The duration decides, not the log-off line: a session without a readable duration leaves
        // both the end and the duration empty, even if its end moment was read.
        const bool ended = r.seconds.has_value();
        Moment(r.startDate, r.startTime);
        buffer_.Put(',');
        if (ended) {
            Moment(r.endDate, r.endTime);
        }
        buffer_.Put(',');
        if (ended) {
            const qint64 seconds = *r.seconds;
            AppendNumber(buffer_, seconds < 0 ? 0 - quint64(seconds) : quint64(seconds),
                         seconds < 0);
        }
        for (const std::optional<qint64>& amount : {r.bandMicros, r.hourlyMicros}) {
            buffer_.Put(',');
            // A charge the log does not give leaves its column empty, which differs from a charge
            // of 0.00. The total below is written in every row.
            if (amount) {
                AppendAmount(buffer_, *amount);
            }
        }
        buffer_.Put(',');
        AppendAmount(buffer_, r.totalMicros);
        buffer_.Put(',');
        AppendField(buffer_, texts.currency);
        // AppendField made room for its own text only, so the fixed parts that follow need theirs
        // again.
        buffer_.MakeRoom(kRowNumbersRoom);
        // The yes/no columns hold fixed words, so that scripts can read them
        // in every language.
        if (r.interrupted) {
            buffer_.PutLiteral(",yes");
        } else {
            buffer_.PutLiteral(",no");
        }
        if (r.open) {
            buffer_.PutLiteral(",yes,");
        } else {
            buffer_.PutLiteral(",no,");
        }
        AppendField(buffer_, texts.title);
        buffer_.MakeRoom(1);
        buffer_.Put(',');
        AppendField(buffer_, texts.comment);
        buffer_.MakeRoom(kRowNumbersRoom);
        buffer_.Put(',');
        if (r.volume) {
            AppendNumber(buffer_, r.volume->received, false);
        }
        buffer_.Put(',');
        if (r.volume) {
            AppendNumber(buffer_, r.volume->sent, false);
        }
        buffer_.PutLiteral("\r\n");
        return buffer_.size() < kFlushAt || Flush();
    }

    [[nodiscard]] bool Flush() {
        // An empty buffer never reaches the sink and counts as success. The buffer is cleared even
        // when the sink refuses, so a failed piece is not sent a second time.
        const bool ok = buffer_.size() == 0 || sink_(buffer_.View());
        buffer_.Clear();
        return ok;
    }

  private:
    // ISO 8601; nothing for a moment that was not read. Sessions of one day
    // follow each other: the last date's text is kept.
    void Moment(const QDate& date, const QTime& time) {
        // Date and time must both be valid, so that the column holds a whole moment or nothing.
        if (!date.isValid() || !time.isValid()) {
            return;
        }
        if (date != lastDate_) {
            lastDate_ = date;
            lastDateText_ = IsoDateText(date);
        }
        buffer_.Put(lastDateText_.constData(), size_t(lastDateText_.size()));
        buffer_.Put('T');
        // Milliseconds are cut off: 3725000 gives 3725 seconds, written as 01:02:05.
        const int seconds = time.msecsSinceStartOfDay() / 1000;
        AppendDigits(buffer_, seconds / 3600, 2);
        buffer_.Put(':');
        AppendDigits(buffer_, seconds / 60 % 60, 2);
        buffer_.Put(':');
        AppendDigits(buffer_, seconds % 60, 2);
    }

    static constexpr size_t kFlushAt = 64 * 1024;

    // Held by reference, so the sink must be a ByteSink that outlives the writer; a lambda passed
    // straight to the constructor would become a temporary that is gone after that statement.
    const ByteSink& sink_;
    RowBytes buffer_;
    QDate lastDate_;
    QByteArray lastDateText_;
};

}  // namespace

void ForEachSessionRecord(const LogText& log, const RecordContext& context,
                          const std::function<void(const SessionRecord&)>& visit) {
    RecordReader(log, context).ForEach(visit);
}

std::vector<SessionRecord> ReadSessionRecords(const LogText& log, const RecordContext& context) {
    std::vector<SessionRecord> records;
    ForEachSessionRecord(log, context,
                         [&records](const SessionRecord& record) { records.push_back(record); });
    return records;
}

QString CsvField(const QString& text) {
    // Goes through the same function as the rows, so this text cannot differ from what the file
    // gets.
    RowBytes field;
    AppendField(field, text.toUtf8());
    return QString::fromUtf8(field.View());
}

QString CsvAmount(qint64 micros) {
    RowBytes amount;
    // AppendAmount makes no room of its own; CsvWriter does this once per row.
    amount.MakeRoom(kRowNumbersRoom);
    AppendAmount(amount, micros);
    return QString::fromUtf8(amount.View());
}

bool WriteSessionsCsv(const LogText& log, const RecordContext& context, const ByteSink& sink) {
    CsvWriter writer(sink);
    writer.Header(context.messages);
    bool ok = true;
    RecordReader(log, context)
        .ForEachWithTexts([&](const SessionRecord& record, const RecordTexts& texts) {
            // After a failure no further row is written, though the reader still walks the log to
            // its end.
            ok = ok && writer.Row(record, texts);
        });
    // Flush sends the rows still waiting. After a failed row the buffer is already empty, so
    // nothing more goes out and `ok` makes the result false.
    return writer.Flush() && ok;
}

QByteArray SessionsCsv(const std::vector<SessionRecord>& records,
                       const MessageCatalogue& messages) {
    QByteArray csv;
    // A named ByteSink, since the writer keeps a reference to it. It always answers true, which is
    // why the results of Row and Flush can be dropped below.
    const ByteSink sink = [&csv](QByteArrayView piece) {
        csv.append(piece);
        return true;
    };
    CsvWriter writer(sink);
    writer.Header(messages);
    for (const SessionRecord& record : records) {
        // The three arrays must live until Row returns, because RecordTexts only points into them.
        const QByteArray title = record.title.toUtf8();
        const QByteArray comment = record.comment.toUtf8();
        const QByteArray currency = record.currency.toUtf8();
        (void)writer.Row(record, RecordTexts{title, comment, currency});
    }
    (void)writer.Flush();
    return csv;
}

SaveKind SaveKindOf(const QString& target) {
    // Only the end of the name decides, in any case: log.CSV is written as a table, log.csv.txt as
    // a copy.
    return target.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? SaveKind::Csv
                                                                       : SaveKind::Copy;
}

// `error` must not be null, as it is written to directly. On a false result from the checks here
// the target has not been touched.
bool SaveLogAs(const QString& logPath, const QString& target, const QStringList& untouchable,
               const RecordContext& context, FileError* error) {
    // Links are followed on both sides of the comparison, so a target that is merely a link to one
    // of the untouchable files is refused too.
    const QString written = QFileInfo(FollowLinks(target)).absoluteFilePath();
    for (const QString& path : untouchable) {
        if (!path.isEmpty() && QFileInfo(FollowLinks(path)).absoluteFilePath() == written) {
            *error = FileError{target, kMsgSaveOverLog, {}};
            return false;
        }
    }
    LogText log;
    if (!LogText::Load(logPath, &log, error)) {
        return false;
    }
    if (SaveKindOf(target) == SaveKind::Copy) {
        // The copy takes the log's bytes as they are, without decoding. The check passed along
        // does for the copy what the CutShort test below does for the table.
        return ReplaceFileWithCopy(
            target, log.bytes(), logPath, [&log] { return !log.CutShort(); }, error);
    }
    // The table is built in memory and not written straight to the target, so that a log found cut
    // short afterwards leaves the target as it was.
    QByteArray csv;
    const bool made = WriteSessionsCsv(log, context, [&csv](QByteArrayView piece) {
        csv.append(piece);
        return true;
    });
    // Asked only after all rows are made, because the log can lose its end while it is being read,
    // and a test before the reading would miss that.
    if (log.CutShort()) {
        *error = FileError{logPath, kMsgFileCutShortMeanwhile, {}};
        return false;
    }
    return made && ReplaceFileDurably(target, csv, error);
}

}  // namespace wendmark
