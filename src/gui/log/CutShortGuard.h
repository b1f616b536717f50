// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

namespace wendmark {

// Keeps a view of a mapped file from painting what it would read after
// another program cut the file short in place: the lines it took away read
// as zeros. Before each paint of the view it asks `cutShort` (one look at
// the file's length), and again after it; once the file is cut it paints
// nothing and calls `readAgain` after the event, which says so and shows
// the file as it is.
class CutShortGuard final : public QObject {
    Q_OBJECT
  public:
    CutShortGuard(QWidget* view, std::function<bool()> cutShort, std::function<void()> readAgain);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ReadAgain();

    std::function<bool()> cutShort_;
    std::function<void()> readAgain_;
    bool pending_ = false;
    bool lookAgain_ = false;
};

}  // namespace wendmark
