// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace wendmark {

class MessageCatalogue;

// The small grey window that tells the user what happens after an install
// method has run. It has no title bar, but a title of its own (message 1)
// by which other processes find it. It goes away with OK.
class InstallMessage final : public QFrame {
  public:
    explicit InstallMessage(const MessageCatalogue& messages);

    // Sets the text, centres the window on the screen and shows it on top,
    // without waiting.
    void ShowInstallMessage(const QString& text);

    QLabel* Text() const { return label_; }
    QPushButton* OkButton() const { return ok_; }

  private:
    const MessageCatalogue& messages_;
    QLabel* label_;
    QPushButton* ok_;
};

// A new install message, shown; it destroys itself when closed.
InstallMessage* ShowInstallMessage(const MessageCatalogue& messages, const QString& text);

}  // namespace wendmark
