// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The history of a running program while another program cuts its log short
// in place: the next click says so and lists the log as it is now.
#include <QFileInfo>

#include "core/common/Messages.h"
#include "core/platform/TextFile.h"
#include "e2e/QuietSupport.h"

namespace wendmark::e2e {
namespace {

// Cuts the log of a running program from 3000 sessions to ten and checks that the next click
// reports it and lists what is left. StartText() and LogOf() supply the file, the expected list
// text and the size to cut to, so these cannot drift apart.
constexpr int kSessions = 3000;

class CutShortLogE2e : public QuietRun {
  protected:
    void SetUp() override { Configure(); }

    // The seconds wrap at 60: session 0 and session 60 both give 10:00:00, so a start text does
    // not identify a session.
    QString StartText(int session) const {
        return QStringLiteral("10:00:%1").arg(session % 60, 2, 10, QLatin1Char('0')) +
               Message(kMsgOn) + QStringLiteral("Monday, 14 December 2026");
    }
    // The text of a session depends only on its number, so a shorter log is the beginning of a
    // longer one. The test needs this to cut at LogOf(10).size().
    QByteArray LogOf(int sessions) const {
        QStringList lines = LogHeaderLines();
        for (int session = 0; session < sessions; ++session) {
            lines += {Message(kMsgLoggedIn) + StartText(session),
                      Message(kMsgLoggedOff) + QStringLiteral("10:30:00") + Message(kMsgOn) +
                          QStringLiteral("Monday, 14 December 2026"),
                      Message(kMsgDuration) + QStringLiteral(" =  30 min"),
                      Message(kMsgTotal) + QStringLiteral(" 1.20 Dollars"), QString()};
        }
        return JoinLines(lines).toLatin1();
    }
    QString Text(const QString& window, const QString& control) {
        QString out;
        EXPECT_EQ(Ctl({QStringLiteral("text"), window, control}, &out), 0) << control.toStdString();
        return out.trimmed();
    }
};

TEST_F(CutShortLogE2e, DetailsAfterTheLogIsCutShortSaySoAndListWhatIsLeft) {
    WriteHomeFile(QStringLiteral("wendmark.log"), LogOf(kSessions));
    QProcess& run = Start({QStringLiteral("/h")});
    const QString title = Message(kMsgProgramName) + QStringLiteral(" (WENDMARK.CFG)");
    ASSERT_TRUE(WaitForWindow(title)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Text(title, QStringLiteral("List1")).startsWith(StartText(0)));

    // As `truncate` leaves it: the first ten sessions, in place.
    const qsizetype kept = LogOf(10).size();
    // truncate shortens the same file, which the program has already read, instead of putting a
    // new one in its place.
    ASSERT_EQ(QProcess::execute(QStringLiteral("truncate"),
                                {QStringLiteral("-s"), QString::number(kept), LogPath()}),
              0);
    // Makes sure the cut took effect before the click that has to notice it.
    ASSERT_EQ(QFileInfo(LogPath()).size(), kept);
    ASSERT_EQ(Ctl({QStringLiteral("click"), title, QStringLiteral("Command16")}), 0);

    const QString box = Message(kMsgProgramName);
    ASSERT_TRUE(WaitForWindow(box)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Text(box, QStringLiteral("qt_msgbox_label")),
              LogPath() + QLatin1Char(' ') + Message(kMsgFileCutShortMeanwhile));
    ASSERT_EQ(Ctl({QStringLiteral("keys"), box, QStringLiteral("Enter")}), 0);
    ASSERT_TRUE(WaitForWindowGone(box));
    EXPECT_TRUE(Text(title, QStringLiteral("List1")).startsWith(StartText(0)));
    // The program may read the shortened log but must not write to it.
    EXPECT_EQ(ReadHomeFile(QStringLiteral("wendmark.log")), LogOf(10));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), title, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForExit(run));
    EXPECT_EQ(run.exitCode(), 0);
}

}  // namespace
}  // namespace wendmark::e2e
