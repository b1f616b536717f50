// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>

#include <functional>

namespace wendmark {

// The HTML help at a context number: help/index.html#context-N of the
// program folder, else of the installed data folder.
QUrl HelpAddress(const QString& programFolder, int context);

// Asks the desktop (xdg-open) to show the help page. When it cannot (no
// opener, no browser), `cannotOpen` is called with the address, at once or
// once the opener has said so. The request belongs to `owner`.
void OpenHelp(const QUrl& address, QObject* owner, std::function<void(const QUrl&)> cannotOpen);

// The program's own help window, for a desktop that cannot show the page:
// the shipped HTML in a text browser, at the anchor asked for.
class HelpWindow final : public QTextBrowser {
  public:
    explicit HelpWindow(const QString& title);
    void ShowPage(const QUrl& address);
};

}  // namespace wendmark
