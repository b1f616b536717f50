// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QDir>
#include <QStringList>

#include "core/common/Program.h"
#include "core/platform/TextFile.h"
#include "log/TestProgram.h"
#include "support/FileContents.h"
#include "support/QtPrinters.h"
#include "support/ShippedCatalogue.h"
#include "support/TempFolder.h"

namespace wendmark::testing {

// Logs written in the shipped catalogue's words, in a scratch folder.
class LogFixture {
  public:
    // The long dates, in the C locale, of the days the tests' sessions fall on.
    static inline const QString kMonday = QStringLiteral("Monday, 14 December 2026");
    static inline const QString kTuesday = QStringLiteral("Tuesday, 15 December 2026");

    // The catalogue is set before anything asks M() for a word, and the program's folder and log
    // path both lie in the scratch folder, so no test touches a real log.
    explicit LogFixture(const QLocale& locale = QLocale::c()) : test(locale) {
        test.program.messages = ShippedCatalogue();
        test.program.programFolder = folder.path();
        logPath = folder.file(QStringLiteral("wendmark.log"));
        test.program.settings.LogFilePath = logPath;
    }

    const QString& M(int number) const { return test.program.messages[number]; }

    // Six lines, blank ones included, so the first line written after the header has index 6.
    QStringList Header() const {
        return {M(1) + QStringLiteral(" -  session log"),
                QString(),
                M(138),
                QString(),
                M(141),
                QString()};
    }
    QString LogIn(const QString& time, const QString& date) const {
        return M(13) + time + M(26) + date;
    }
    // A complete session of the given length and total.
    QStringList Ended(const QString& date, const QString& duration, const QString& total,
                      const QString& start = QStringLiteral("10:00:00")) const {
        // Five lines: log-in, log-off, duration, total and a blank. Tests insert by index: 3 puts
        // a line before the total, 4 puts one between the total and the blank. The log-off time is
        // fixed and need not agree with the duration.
        return {LogIn(start, date), M(12) + QStringLiteral("10:30:00") + M(26) + date,
                M(27) + QStringLiteral(" = ") + duration,
                M(134) + total + QStringLiteral(" Dollars"), QString()};
    }
    // M(160) stands where a complete session has its log-off, duration and total.
    QStringList Interrupted(const QString& date) const {
        return {LogIn(QStringLiteral("09:00:00"), date), M(160), QString()};
    }
    QString Title(const QString& text) const { return M(44) + QStringLiteral(" = ") + text; }
    QString Comment(const QString& text) const { return M(45) + QStringLiteral(" = ") + text; }

    // A failed write is reported but does not stop the test.
    void Write(const QStringList& lines) const { EXPECT_TRUE(ReplaceTextLines(logPath, lines)); }
    void WriteBytes(const QByteArray& bytes) const {
        EXPECT_TRUE(ReplaceFileDurably(logPath, bytes));
    }
    QStringList Lines() const { return FileLines(logPath); }
    QByteArray Bytes() const { return FileBytes(logPath); }

    // Declared first, so the folder is there before the members that point into it and is removed
    // after them.
    TempFolder folder;
    TestProgram test;
    QString logPath;
};

}  // namespace wendmark::testing
