// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace wendmark {

// A pair of arrows, one above the other, each raising its own signal; held
// down, an arrow repeats. A spin button can also serve a field from the
// keyboard: two keys pressed in that field act as its arrows.
class SpinButton final : public QWidget {
    Q_OBJECT
  public:
    explicit SpinButton(QWidget* parent);

    // `upKey` and `downKey` pressed in `field` act as the up and down arrow.
    void ServeField(QLineEdit* field, Qt::Key upKey, Qt::Key downKey);

  signals:
    void up();
    void down();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QToolButton* up_;
    QToolButton* down_;
    QLineEdit* field_ = nullptr;
    Qt::Key upKey_ = Qt::Key_Up;
    Qt::Key downKey_ = Qt::Key_Down;
};

}  // namespace wendmark
