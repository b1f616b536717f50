// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace wendmark {

class MessageCatalogue;

// The program's name, version and purpose, shown in the dialogue panel
// over whatever panel is open.
class AboutPanel final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidthTwips = 5025;

    explicit AboutPanel(QWidget* parent);

    void AssignTexts(const MessageCatalogue& messages);

  signals:
    void closeRequested();

  private:
    QLabel* MakeLine(const char* name, QRect place, const QFont& font, const QColor& colour);

    QLabel* icon_;
    QLabel* name_;
    QLabel* version_;
    QLabel* purpose_;
    QLabel* dialers_;
    QLabel* copyright_;
    QPushButton* closeButton_;
};

}  // namespace wendmark
