// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/common/Messages.h"

namespace wendmark {

class MessageBoxes;

struct FileError;

// Every text the user sees, by number. Several texts also serve as log
// labels, settings keys and state markers, so the catalogue that wrote a
// file is the one that reads it back.
class MessageCatalogue {
  public:
    static constexpr int kSize = kLastMessage + 1;  // entry 0 holds no message

    MessageCatalogue();
    // Out-of-range numbers give the empty text.
    const QString& operator[](int number) const;
    void Set(int number, const QString& text);

  private:
    QStringList texts_;
};

// The catalogue file's name in the program folder.
inline constexpr char kCatalogueFileName[] = "wmk102.asc";

enum class CatalogueProblem { None, Missing, NoHeaderEnd };

struct [[nodiscard]] CatalogueLoad {
    MessageCatalogue catalogue;
    CatalogueProblem problem = CatalogueProblem::None;
};

// The file holds a free-text header ended by the first empty line, then one
// message a line in number order; a line's "N) " label is cut at its first
// ") ". Lines beyond the last entry are ignored.
CatalogueLoad ParseMessageCatalogue(const QByteArray& bytes);
CatalogueLoad LoadMessageCatalogue(const QString& path);

// True when nothing stands at `path`, or the user agrees to replace it.
[[nodiscard]] bool MayReplaceFile(MessageBoxes& boxes, const MessageCatalogue& messages,
                                  const QString& path);

// The path, the message and the reason as one text for a message box.
QString FileErrorText(const FileError& error, const MessageCatalogue& messages);

// Message 1, a space and message 3: the running session's timer window.
QString TimerWindowTitle(const MessageCatalogue& messages);

// The dialer type of the settings in the catalogue's words: message 264
// means dial-up networking; every other value, empty included, means
// Trumpet Winsock.
bool UsesDialUpNetworking(const QString& dialerType, const MessageCatalogue& messages);

}  // namespace wendmark
