// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// `wendmark --csv [LOG]`: the sessions on standard output, without any
// window or display.
#include <QDate>
#include <QFile>
#include <QProcess>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/platform/LocaleFormats.h"
#include "e2e/E2eSupport.h"
#include "support/CsvReader.h"
#include "support/ShippedCatalogue.h"

namespace wendmark::e2e {
namespace {

class CsvRun : public ProcessTest {
  protected:
    CsvRun() : messages(ShippedCatalogue()), formats(QLocale::c()) {
        // No display of any kind: the export must not need one.
        SetDisplayEnvironment({{QStringLiteral("QT_QPA_PLATFORM"), QString()},
                               {QStringLiteral("DISPLAY"), QString()},
                               {QStringLiteral("WAYLAND_DISPLAY"), QString()},
                               {QStringLiteral("LC_ALL"), QStringLiteral("C")}});
    }

    QByteArray Line(const QString& text) const { return text.toUtf8() + "\r\n"; }
    // The six lines a log begins with.
    QByteArray Header() const {
        return Line(messages[kMsgProgramName] + QStringLiteral(" -  log")) + "\r\n" +
               Line(messages[138]) + "\r\n" + Line(messages[141]) + "\r\n";
    }
    QByteArray LogIn(const QString& time, const QDate& day) const {
        return Line(messages[kMsgLoggedIn] + time + messages[kMsgOn] + formats.LongDate(day));
    }
    // A titled session with both charges, a commented one, an interrupted
    // one and one still on line.
    QByteArray FourSessions() const {
        const QDate monday(2026, 12, 14);
        const QDate tuesday(2026, 12, 15);
        const QString& m27 = messages[kMsgDuration];
        return Header() +
               Line(messages[kMsgTitleLabel] + QStringLiteral(" = News, \"mail\" & more")) +
               LogIn(QStringLiteral("17:45:09"), monday) +
               Line(messages[kMsgLoggedOff] + QStringLiteral("18:47:14") + messages[kMsgOn] +
                    formats.LongDate(monday)) +
               Line(m27 + QStringLiteral(" = ") + QStringLiteral(" 1 ") + messages[17] +
                    QStringLiteral(" 2 ") + messages[16] + QStringLiteral(" ") + messages[22] +
                    QStringLiteral(" 5 ") + messages[15]) +
               Line(messages[kMsgBandCharge] + QStringLiteral(" =  12.50 Dollars")) +
               Line(messages[kMsgHourlyCharge] + QStringLiteral(" = 0.05 Dollars")) +
               Line(messages[kMsgTotal] + QStringLiteral(" 12.55 Dollars")) + "\r\n" +
               LogIn(QStringLiteral("08:00:00"), tuesday) +
               Line(messages[kMsgLoggedOff] + QStringLiteral("08:05:00") + messages[kMsgOn] +
                    formats.LongDate(tuesday)) +
               Line(m27 + QStringLiteral(" = ") + QStringLiteral(" 5 ") + messages[16]) +
               Line(messages[kMsgTotal] + QStringLiteral(" 0.20 Dollars")) +
               Line(messages[kMsgCommentLabel] + QStringLiteral(" = slow, very slow")) + "\r\n" +
               LogIn(QStringLiteral("09:00:00"), tuesday) + Line(messages[kMsgInterrupted]) +
               "\r\n" + LogIn(QStringLiteral("18:00:00"), tuesday).chopped(2);
    }
    struct Outcome {
        int status = -1;
        QByteArray out;
        QByteArray err;
    };
    // Standard error is read here, not forwarded as the other runs do.
    Outcome Run(const QStringList& arguments) {
        QProcess run;
        run.setProcessEnvironment(Environment());
        run.setWorkingDirectory(Home());
        run.start(BinDir() + QStringLiteral("/wendmark"), arguments);
        EXPECT_TRUE(run.waitForFinished(kPatienceMs));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        return {run.exitCode(), run.readAllStandardOutput(), run.readAllStandardError()};
    }

    MessageCatalogue messages;
    LocaleFormats formats;
};

TEST_F(CsvRun, NamedLogGoesToStandardOutputAsRowsOfSessions) {
    WriteHomeFile(QStringLiteral("my calls.log"), FourSessions());
    const Outcome outcome =
        Run({QStringLiteral("--csv"), HomeFile(QStringLiteral("my calls.log"))});
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    const QList<QStringList> rows = testing::ReadCsv(QString::fromUtf8(outcome.out));
    ASSERT_EQ(rows.size(), 5) << outcome.out.toStdString();
    EXPECT_EQ(rows[0], (messages[kMsgCsvHeader] + QLatin1Char(',') + messages[kMsgCsvVolumeColumns])
                           .split(QLatin1Char(',')));
    const auto row = [](const char* csv) { return QString::fromUtf8(csv).split(QLatin1Char(',')); };
    QStringList titled =
        row("2026-12-14T17:45:09,2026-12-14T18:47:14,3725,12.50,0.05,12.55,"
            "Dollars,no,no,,,,");
    titled[9] = QStringLiteral("News, \"mail\" & more");
    EXPECT_EQ(rows[1], titled);
    // A total alone may be either charge: band and hourly are not known.
    QStringList commented =
        row("2026-12-15T08:00:00,2026-12-15T08:05:00,300,,,0.20,Dollars,no,no,,,,");
    commented[10] = QStringLiteral("slow, very slow");
    EXPECT_EQ(rows[2], commented);
    EXPECT_EQ(rows[3], row("2026-12-15T09:00:00,,,,,0.00,,yes,no,,,,"));
    EXPECT_EQ(rows[4], row("2026-12-15T18:00:00,,,,,0.00,,no,yes,,,,"));
    // Only read: the log, still on line, is as it was, and nobody registered
    // a window.
    EXPECT_EQ(ReadHomeFile(QStringLiteral("my calls.log")), FourSessions());
    EXPECT_TRUE(RuntimeFolderEntries().isEmpty());
}

// A log a German desktop wrote, with the byte counts of one session, read
// by a script that runs in C: the counts come out exact, and a session
// without them has empty columns.
TEST_F(CsvRun, ByteCountsOfALogWrittenInGermanComeOutExactInC) {
    const LocaleFormats german(QLocale(QStringLiteral("de_DE")));
    const QDate day(2026, 12, 15);
    auto session = [&](const QString& start, const QString& end, const QByteArray& data) {
        return Line(messages[kMsgLoggedIn] + start + messages[kMsgOn] + german.LongDate(day)) +
               Line(messages[kMsgLoggedOff] + end + messages[kMsgOn] + german.LongDate(day)) +
               Line(messages[kMsgDuration] + QStringLiteral(" =  5 ") + messages[16]) + data +
               Line(messages[kMsgTotal] + QStringLiteral(" 0.20 Euro")) + "\r\n";
    };
    const QByteArray data = "Data = 12957003 bytes received, 1133210 sent (12.4 MB, 1.1 MB)\r\n";
    WriteHomeFile(QStringLiteral("calls.log"),
                  Header() + session(QStringLiteral("08:00:00"), QStringLiteral("08:05:00"), data) +
                      session(QStringLiteral("09:00:00"), QStringLiteral("09:05:00"), {}));
    ASSERT_TRUE(german.LongDate(day).contains(QStringLiteral("Dezember")));
    const Outcome outcome = Run({QStringLiteral("--csv"), HomeFile(QStringLiteral("calls.log"))});
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    const QList<QStringList> rows = testing::ReadCsv(QString::fromUtf8(outcome.out));
    ASSERT_EQ(rows.size(), 3) << outcome.out.toStdString();
    EXPECT_EQ(rows[1].mid(0, 3),
              (QStringList{QStringLiteral("2026-12-15T08:00:00"),
                           QStringLiteral("2026-12-15T08:05:00"), QStringLiteral("300")}));
    EXPECT_EQ(rows[1].mid(11),
              (QStringList{QStringLiteral("12957003"), QStringLiteral("1133210")}));
    EXPECT_EQ(rows[2].mid(11), (QStringList{QString(), QString()}));
    EXPECT_TRUE(outcome.out.contains(",Euro,no,no,,,12957003,1133210\r\n"));
}

TEST_F(CsvRun, WithoutALogTheConfiguredOneIsExported) {
    WriteHomeFile(QStringLiteral("wendmark.ini"),
                  "[Config]\r\nFile=" + HomeFile(QStringLiteral("wendmark.cfg")).toUtf8() + "\r\n");
    WriteHomeFile(QStringLiteral("wendmark.cfg"),
                  "[" + messages[10].toUtf8() + "]\r\n" + messages[40].toUtf8() + "=" +
                      HomeFile(QStringLiteral("calls.log")).toUtf8() + "\r\n");
    WriteHomeFile(QStringLiteral("calls.log"), FourSessions());
    const Outcome outcome = Run({QStringLiteral("--csv")});
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_EQ(testing::ReadCsv(QString::fromUtf8(outcome.out)).size(), 5);
}

// Another program empties the log in place (`: > log`) while the export,
// held up by a reader that has taken only its first rows, still reads it:
// the export ends with a failure that says so, never with a crash.
TEST_F(CsvRun, ALogCutShortWhileItIsReadEndsTheExportWithAFailure) {
    QByteArray log = Header();
    const QByteArray session = LogIn(QStringLiteral("08:00:00"), QDate(2026, 12, 15)) +
                               Line(messages[kMsgLoggedOff] + QStringLiteral("08:05:00") +
                                    messages[kMsgOn] + formats.LongDate(QDate(2026, 12, 15))) +
                               Line(messages[kMsgTotal] + QStringLiteral(" 0.20 Dollars")) + "\r\n";
    // Far more rows than the pipe and the export's own buffer hold.
    log += session.repeated(40000);
    WriteHomeFile(QStringLiteral("calls.log"), log);
    QProcess run;
    run.setProcessEnvironment(Environment());
    run.setWorkingDirectory(Home());
    run.start(BinDir() + QStringLiteral("/wendmark"),
              {QStringLiteral("--csv"), HomeFile(QStringLiteral("calls.log"))});
    ASSERT_TRUE(run.waitForReadyRead(kPatienceMs));
    ASSERT_TRUE(QFile::resize(HomeFile(QStringLiteral("calls.log")), 0));
    ASSERT_TRUE(run.waitForFinished(kPatienceMs));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 1);
    const QByteArray err = run.readAllStandardError();
    EXPECT_TRUE(err.contains(messages[kMsgFileCutShortMeanwhile].toUtf8())) << err.toStdString();
}

TEST_F(CsvRun, AMissingLogOrTooManyArgumentsAreToldOnStandardError) {
    const Outcome missing = Run({QStringLiteral("--csv"), HomeFile(QStringLiteral("none.log"))});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_TRUE(missing.err.contains(HomeFile(QStringLiteral("none.log")).toUtf8()));
    const Outcome misused =
        Run({QStringLiteral("--csv"), QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(misused.status, 2);
    EXPECT_EQ(misused.err, messages[kMsgCsvUsage].toUtf8() + "\n");
}

}  // namespace
}  // namespace wendmark::e2e
