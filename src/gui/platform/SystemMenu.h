// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QMenu>
#include <QString>

class QWidget;

namespace wendmark {

// A window's system menu, kept by the window itself because the desktop's
// window menu cannot be changed by a program: Restore, Move, Size,
// Minimize, Maximize, a separator, Close, a separator, in the positions of
// the classic system menu and with Qt's own texts for them.
class SystemMenu final : public QMenu {
  public:
    explicit SystemMenu(QWidget* window);

    // Puts a greyed entry with this text at the position, in place of the
    // entry there or after the last one.
    void ReplaceWithGreyed(int position, const QString& text);
};

}  // namespace wendmark
