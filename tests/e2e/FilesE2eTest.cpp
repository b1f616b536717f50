// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Whole runs against the files a real machine holds: window settings that
// cannot be read, folders and locales outside Windows-1252, file arguments
// with blanks, and logs that a hand or a kill left without a line end.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

#include "core/platform/Cp1252.h"
#include "core/platform/TextFile.h"
#include "e2e/SessionSupport.h"
#include "support/UnreadableFile.h"

namespace wendmark::e2e {
namespace {

class FilesE2e : public SessionProcessTest {
  protected:
    // The first-run path opens the help; a stand-in for the desktop's URL
    // opener keeps a browser from starting.
    void KeepTheHelpClosed() {
        const QString tools = HomeFile(QStringLiteral("fakebin"));
        QDir().mkpath(tools);
        QFile opener(tools + QStringLiteral("/xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nexit 0\n");
        opener.close();
        opener.setPermissions(opener.permissions() | QFile::ExeOwner);
        savedPath_ = qgetenv("PATH");
        qputenv("PATH", tools.toUtf8() + ":" + savedPath_);
    }
    void TearDown() override {
        if (!savedPath_.isEmpty()) {
            qputenv("PATH", savedPath_);
        }
    }
    // The title of the main window once it is shown.
    QString MainWindowTitle() {
        for (int tries = 0; tries < 150; ++tries) {
            for (const QString& title : WindowTitles()) {
                if (title.startsWith(Message(1) + QStringLiteral(" ("))) {
                    return title;
                }
            }
            QThread::msleep(100);
        }
        return {};
    }
    void ChopLog(int bytes) {
        const QByteArray log = ReadHomeFile(QStringLiteral("wendmark.log"));
        WriteHomeFile(QStringLiteral("wendmark.log"), log.chopped(bytes));
    }

  private:
    QByteArray savedPath_;
};

TEST_F(FilesE2e, WindowSettingsThatCannotBeReadAreNeverWrittenOver) {
    Configure();
    KeepTheHelpClosed();
    const QString ini = HomeFile(QStringLiteral("wendmark.ini"));
    ASSERT_TRUE(MakeUnreadableFile(ini));
    QProcess& run = Start(kStart, kTuesdayStart);
    // Without its window settings the run is a first run: no session starts.
    const QString title = MainWindowTitle();
    ASSERT_FALSE(title.isEmpty()) << WindowTitles().join(u'|').toStdString();
    EXPECT_EQ(Ctl({QStringLiteral("keys"), title, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForExit(run));
    EXPECT_EQ(QFileInfo(ini).symLinkTarget(), QStringLiteral("/proc/self/mem"));
    EXPECT_EQ(CountLinesBeginningWith(Message(13)), 0);
}

TEST_F(FilesE2e, ASettingsFileThatCannotBeReadIsNoSilentDefault) {
    Configure();
    KeepTheHelpClosed();
    ASSERT_TRUE(MakeUnreadableFile(HomeFile(QStringLiteral("wendmark.cfg"))));
    QProcess& run = Start(kStart, kTuesdayStart);
    const QString title = MainWindowTitle();
    ASSERT_FALSE(title.isEmpty()) << WindowTitles().join(u'|').toStdString();
    EXPECT_EQ(Ctl({QStringLiteral("keys"), title, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForExit(run));
    EXPECT_EQ(CountLinesBeginningWith(Message(13)), 0);
    EXPECT_EQ(QFileInfo(HomeFile(QStringLiteral("wendmark.cfg"))).symLinkTarget(),
              QStringLiteral("/proc/self/mem"));
}

// A home such as /home/łukasz and a locale whose long dates hold letters
// outside Windows-1252: the settings are found again and the end is
// recorded from the start that the log holds.
using ForeignTextE2e = InLocale<FilesE2e>;

TEST_P(ForeignTextE2e, SessionIsRecordedAndItsSettingsFoundAgain) {
    const QString folder = HomeFile(QString::fromUtf8("Łódź"));
    QDir().mkpath(folder);
    const QString log = folder + QStringLiteral("/wendmark.log");
    Configure([&log](SettingsRecord& settings) { settings.LogFilePath = log; });
    const QString settings = folder + QStringLiteral("/wendmark.cfg");
    ASSERT_TRUE(QFile::rename(HomeFile(QStringLiteral("wendmark.cfg")), settings));
    WriteHomeFile(QStringLiteral("wendmark.ini"), "[Config]\r\nFile=" + settings.toUtf8() + "\r\n");

    ASSERT_TRUE(RunToEnd(kStart, kTuesdayStart));
    int status = -1;
    ASSERT_TRUE(RunToEnd(kEnd, kTuesdayEnd, &status));
    EXPECT_EQ(status, 0);

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList block =
        QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n")).mid(6);
    ASSERT_GE(block.size(), 5);
    const QString longDate =
        QLocale(QString::fromLatin1(GetParam()).section(QLatin1Char('.'), 0, 0))
            .toString(QDate(2026, 12, 15), QLocale::LongFormat);
    EXPECT_TRUE(block[0].endsWith(Message(26) + longDate)) << block[0].toStdString();
    EXPECT_TRUE(block[1].startsWith(Message(12))) << block[1].toStdString();
    EXPECT_EQ(block[3], Message(134) + QStringLiteral(" 4.65 Dollars"));
    EXPECT_TRUE(IsValidUtf8(ReadHomeFile(QStringLiteral("wendmark.ini"))));
    EXPECT_TRUE(QString::fromUtf8(ReadHomeFile(QStringLiteral("wendmark.ini")))
                    .contains(QStringLiteral("File=") + settings));
}

INSTANTIATE_TEST_SUITE_P(Locales, ForeignTextE2e,
                         ::testing::Values("ru_RU.UTF-8", "el_GR.UTF-8", "tr_TR.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 5); });

TEST_F(FilesE2e, AFileArgumentWithBlanksIsOneFile) {
    const QString spaced = HomeFile(QStringLiteral("my office.cfg"));
    const QString spacedLog = HomeFile(QStringLiteral("my office.log"));
    Configure([&spacedLog](SettingsRecord& settings) { settings.LogFilePath = spacedLog; });
    ASSERT_TRUE(QFile::rename(HomeFile(QStringLiteral("wendmark.cfg")), spaced));
    Configure();
    // What a split at the blank would find instead.
    ASSERT_TRUE(QFile::copy(HomeFile(QStringLiteral("wendmark.cfg")),
                            HomeFile(QStringLiteral("office.cfg"))));

    ASSERT_TRUE(RunToEnd({spaced, QStringLiteral("/s")}, kTuesdayStart));
    ASSERT_TRUE(RunToEnd({spaced, QStringLiteral("/e")}, kTuesdayEnd));
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(spacedLog, &lines));
    EXPECT_EQ(lines.value(9), Message(134) + QStringLiteral(" 4.65 Dollars"))
        << lines.join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(LogPath()));
    // Read as the program reads it: a path that fits Windows-1252 is kept in it.
    EXPECT_TRUE(DecodeText(ReadHomeFile(QStringLiteral("wendmark.ini")))
                    .contains(QStringLiteral("File=") + spaced));
}

TEST_F(FilesE2e, LinesWithoutTheirEndAreNeverGluedTogether) {
    Configure();
    ASSERT_TRUE(RunToEnd(kStart, kTuesdayStart));
    ChopLog(2);  // the log-in line loses its line end
    ASSERT_TRUE(RunToEnd(kEnd, kTuesdayEnd));
    QStringList block = LogLines().mid(6);
    ASSERT_EQ(block.size(), 5) << LogLines().join(u'|').toStdString();
    EXPECT_TRUE(block[0].startsWith(Message(13)));
    EXPECT_TRUE(block[1].startsWith(Message(12)));

    ChopLog(4);  // the finished block loses its line end and its empty line
    ASSERT_TRUE(RunToEnd(kStart, kTuesdayStart));
    ASSERT_TRUE(RunToEnd(kEnd, kTuesdayEnd));
    block = LogLines().mid(6);
    ASSERT_EQ(block.size(), 10) << LogLines().join(u'|').toStdString();
    EXPECT_EQ(block[3], Message(134) + QStringLiteral(" 4.65 Dollars"));
    EXPECT_EQ(block[4], QString());
    EXPECT_TRUE(block[5].startsWith(Message(13)));
    EXPECT_EQ(block[8], Message(134) + QStringLiteral(" 4.65 Dollars"));
}

}  // namespace
}  // namespace wendmark::e2e
