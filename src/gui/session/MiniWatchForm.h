// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QWidget>

class QLabel;

namespace wendmark {

// The watch's mini form: a small borderless window below the watch's mini
// toggle picture, holding the elapsed time and the charge on two lines.
class MiniWatchForm final : public QWidget {
    Q_OBJECT

  public:
    explicit MiniWatchForm(const QString& title);

    // The form sizes itself to the text.
    void SetText(const QString& text);
    QString Text() const;

  signals:
    void doubleClicked();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QLabel* label_;
};

}  // namespace wendmark
