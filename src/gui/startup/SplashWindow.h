// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QLabel>
#include <QWidget>

namespace wendmark {

class MessageCatalogue;

// The borderless window shown while an interactive start gets ready.
class SplashWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SplashWindow(const MessageCatalogue& messages);

    // Centres the window, brings it to the front and paints it at once.
    void ShowNow();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString title_;
    QLabel* versionLabel_;
    QLabel* statusLine_;
};

}  // namespace wendmark
