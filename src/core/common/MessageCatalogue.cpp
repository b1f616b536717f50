// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/common/MessageCatalogue.h"

#include <QFileInfo>

#include "core/platform/Cp1252.h"
#include "core/platform/FileLookup.h"
#include "core/platform/MessageBoxes.h"
#include "core/platform/TextFile.h"

namespace wendmark {

// Keeps the messages by number, fills them from a catalogue file and joins them into texts for
// boxes and titles. The list gets its full length first, since the added English texts are then
// assigned by index. Parsing overwrites entries from 1 upwards, so a file that ends early leaves
// the later ones as they were. A failed load still returns a catalogue holding the added texts,
// with the reason in its problem field.
MessageCatalogue::MessageCatalogue() {
    for (int i = 0; i < kSize; ++i) {
        texts_.append(QString());
    }
    // A catalogue made for the original lacks the messages added since;
    // their English text stands in until a catalogue supplies them.
    for (const AddedMessage& added : kAddedMessages) {
        texts_[added.number] = QString::fromUtf8(added.english);
    }
}

// The empty text is static because a reference to it is returned. Any other reference points into
// this catalogue and must not outlive it.
const QString& MessageCatalogue::operator[](int number) const {
    static const QString kNone;
    return number >= 0 && number < kSize ? texts_.at(number) : kNone;
}

void MessageCatalogue::Set(int number, const QString& text) {
    if (number >= 0 && number < kSize) {
        texts_[number] = text;
    }
}

CatalogueLoad ParseMessageCatalogue(const QByteArray& bytes) {
    CatalogueLoad result;
    const QStringList lines = SplitLines(DecodeText(bytes));
    // A null string equals an empty one, so this finds the first empty line. Without one there is
    // no telling where message 1 starts, and no line is used.
    const qsizetype headerEnd = lines.indexOf(QString());
    if (headerEnd < 0) {
        result.problem = CatalogueProblem::NoHeaderEnd;
        return result;
    }
    const QString label = QStringLiteral(") ");
    int number = 0;
    // Position alone numbers a message; the number in its label is not read. With the empty line
    // at index 2, index 3 is message 1. A later empty line still takes a number and empties that
    // message, even an added one.
    for (qsizetype i = headerEnd + 1; i < lines.size() && number + 1 < MessageCatalogue::kSize;
         ++i) {
        QString text = lines.at(i);
        const qsizetype cut = text.indexOf(label);
        if (cut >= 0) {
            text = text.mid(cut + label.size());
        }
        result.catalogue.Set(++number, text);
    }
    return result;
}

CatalogueLoad LoadMessageCatalogue(const QString& path) {
    QByteArray bytes;
    const QString found = FindFileIgnoringCase(path);
    // A file that is found but cannot be read is reported as missing too.
    if (found.isEmpty() || !ReadFileBytes(found, &bytes)) {
        CatalogueLoad missing;
        missing.problem = CatalogueProblem::Missing;
        return missing;
    }
    return ParseMessageCatalogue(bytes);
}

QString FileErrorText(const FileError& error, const MessageCatalogue& messages) {
    QString text = error.path + QLatin1Char(' ') + messages[error.message];
    // A reason of several lines (what could not be written) keeps its lines,
    // each cut short.
    constexpr qsizetype kMostLines = 12;
    const QStringList lines = error.reason.split(QLatin1Char('\n'));
    // Splitting an empty reason still gives one empty piece; the last condition keeps it from
    // adding a stray blank and an empty quotation.
    for (qsizetype i = 0; i < lines.size() && i < kMostLines && !error.reason.isEmpty(); ++i) {
        text += (i == 0 ? QLatin1Char(' ') : QLatin1Char('\n')) + QuotedPiece(lines.at(i));
    }
    return text;
}

bool MayReplaceFile(MessageBoxes& boxes, const MessageCatalogue& messages, const QString& path) {
    // The question is asked only when something exists at the path, and any answer but Yes counts
    // as a refusal.
    return !QFileInfo::exists(path) ||
           boxes.Show(path + QLatin1Char(' ') + messages[kMsgReplaceFile],
                      messages[kMsgProgramName], MessageIcon::Question,
                      MessageButtons::YesNo) == MessageAnswer::Yes;
}

QString TimerWindowTitle(const MessageCatalogue& messages) {
    return messages[kMsgProgramName] + QLatin1Char(' ') + messages[kMsgTimer];
}

bool UsesDialUpNetworking(const QString& dialerType, const MessageCatalogue& messages) {
    // The whole text must match, case included.
    return dialerType == messages[kMsgDialUpNetworking];
}

}  // namespace wendmark
