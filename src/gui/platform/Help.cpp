// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/platform/Help.h"

#include <QProcess>

#include "core/platform/ProgramFolder.h"

namespace wendmark {

QUrl HelpAddress(const QString& programFolder, int context) {
    QUrl url = QUrl::fromLocalFile(FindResource(programFolder, QStringLiteral("help/index.html")));
    url.setFragment(QStringLiteral("context-%1").arg(context));
    return url;
}

// xdg-open rather than QDesktopServices: Qt hands the address to xdg-open
// too and reports success as soon as it has started, also when xdg-open then
// finds no browser and gives up. Its exit status tells.
void OpenHelp(const QUrl& address, QObject* owner, std::function<void(const QUrl&)> cannotOpen) {
    auto* opener = new QProcess(owner);
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({address.toString(QUrl::FullyEncoded)});
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, address, cannotOpen](int status, QProcess::ExitStatus how) {
                         if (how != QProcess::NormalExit || status != 0) {
                             cannotOpen(address);
                         }
                         opener->deleteLater();
                     });
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, address, cannotOpen](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             cannotOpen(address);
                             opener->deleteLater();
                         }
                     });
    opener->start();
}

HelpWindow::HelpWindow(const QString& title) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(title);
    setOpenExternalLinks(true);
    resize(640, 520);
}

void HelpWindow::ShowPage(const QUrl& address) {
    QUrl page = address;
    page.setFragment(QString());
    if (source() != page) {
        setSource(page);
    }
    scrollToAnchor(address.fragment());
    show();
    raise();
    activateWindow();
}

}  // namespace wendmark
