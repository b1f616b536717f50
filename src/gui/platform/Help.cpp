#include "platform/Help.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include "platform/ProgramFolder.h"

namespace wendmark {

bool OpenHelp(const QString& programFolder, int context) {
    QUrl url = QUrl::fromLocalFile(FindResource(programFolder, QStringLiteral("help/index.html")));
    url.setFragment(QStringLiteral("context-%1").arg(context));
    // Without a desktop session (or on the offscreen platform) Qt has no URL
    // handler of its own.
    return QDesktopServices::openUrl(url) ||
           QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

}  // namespace wendmark
