// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// A log whose lines mix UTF-8 and Windows-1252 goes on recording in a
// Russian desktop's sessions and still shows every title right.
#include <QProcess>

#include "core/platform/Cp1252.h"
#include "e2e/QuietSupport.h"

namespace wendmark::e2e {
namespace {

// Feeds the program a log with one UTF-8 block and one Windows-1252 block, then records a further
// session into it under a Russian locale. Line encodes a single line either way, Session puts
// lines together into a finished block, and Russian supplies the environment for the start, the
// end and the CSV export. The old bytes must survive as an exact prefix, what follows them must be
// valid UTF-8, and the export must show both titles intact.
class MixedLogE2e : public QuietRun {
  protected:
    QByteArray Line(const QString& text, bool utf8) const {
        return (utf8 ? text.toUtf8() : EncodeWindows1252(text)) + "\r\n";
    }
    // One flag encodes the whole block, so the encodings change between blocks and not within one.
    QByteArray Session(const QString& title, bool utf8) const {
        const QString on = Message(kMsgOn) + QStringLiteral("Monday, 14 December 2026");
        return Line(Message(kMsgTitleLabel) + QStringLiteral(" = ") + title, utf8) +
               Line(Message(kMsgLoggedIn) + QStringLiteral("10:00:00") + on, utf8) +
               Line(Message(kMsgLoggedOff) + QStringLiteral("10:30:00") + on, utf8) +
               Line(Message(kMsgDuration) + QStringLiteral(" =  30 ") + Message(16), utf8) +
               Line(Message(kMsgTotal) + QStringLiteral(" 1.20 Dollars"), utf8) + "\r\n";
    }
    QProcessEnvironment Russian(const QString& fakeTime = {}) {
        QProcessEnvironment environment = NoDisplayEnvironment(fakeTime);
        environment.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
        return environment;
    }
    // Runs the program itself instead of through RunIn, because Finished keeps standard error only
    // and the export arrives on standard output.
    QString Csv() {
        QProcess run;
        run.setProcessEnvironment(Russian());
        run.setWorkingDirectory(Home());
        run.start(BinDir() + QStringLiteral("/wendmark"), {QStringLiteral("--csv"), LogPath()});
        EXPECT_TRUE(run.waitForFinished(kPatienceMs));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        return QString::fromUtf8(run.readAllStandardOutput());
    }
};

TEST_F(MixedLogE2e, RussianSessionsGoOnWithoutTouchingTheOtherLines) {
    Configure();
    const QByteArray header = Line(Message(kMsgProgramName) + QStringLiteral(" -  log"), false) +
                              "\r\n" + Line(Message(138), false) + "\r\n" +
                              Line(Message(141), false) + "\r\n";
    // Ł and ź do not exist in Windows-1252, so the first title needs UTF-8. In the second, é and ÿ
    // become the single bytes E9 and FF, and FF never occurs in valid UTF-8.
    const QByteArray mixed = header + Session(QStringLiteral("Łódź"), true) +
                             Session(QStringLiteral("café \u00ff"), false);
    WriteHomeFile(QStringLiteral("wendmark.log"), mixed);

    const Finished start = RunIn(Russian(kTuesdayStart), {QStringLiteral("/s")});
    ASSERT_EQ(start.status, 0) << start.errors.toStdString();
    const Finished end = RunIn(Russian(kTuesdayEnd), {QStringLiteral("/e")});
    ASSERT_EQ(end.status, 0) << end.errors.toStdString();

    const QByteArray after = ReadHomeFile(QStringLiteral("wendmark.log"));
    // This has to stop the test: mid(mixed.size()) is the newly written part only while the old
    // bytes still stand unchanged before it.
    ASSERT_TRUE(after.startsWith(mixed));
    EXPECT_TRUE(IsValidUtf8(after.mid(mixed.size())));
    // The month in Russian proves that the new lines really were written under the Russian locale.
    EXPECT_TRUE(QString::fromUtf8(after.mid(mixed.size())).contains(QStringLiteral("декабря")));
    const QString csv = Csv();
    EXPECT_TRUE(csv.contains(QStringLiteral("Łódź"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("café \u00ff"))) << csv.toStdString();
}

}  // namespace
}  // namespace wendmark::e2e
