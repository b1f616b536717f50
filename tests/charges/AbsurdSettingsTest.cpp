// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Settings files may hold any text where a number belongs. Whatever they
// hold, a session end writes lines that a user can read: no signal, no
// negative charge, no exponent, no run of noise digits.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/charges/ChargeEngine.h"
#include "core/common/Messages.h"
#include "core/config/Settings.h"
#include "core/log/SessionLog.h"
#include "core/platform/TextFile.h"
#include "core/session/SessionReport.h"
#include "log/TestProgram.h"
#include "support/ShippedCatalogue.h"

namespace wendmark {
namespace {

using testing::TestProgram;

QDateTime At(const char* isoMoment) {
    return QDateTime::fromString(QString::fromLatin1(isoMoment), Qt::ISODate);
}

struct Span {
    const char* start;
    const char* end;
};

// 2026-12-15 is a Tuesday; the last span crosses the end of a leap year.
const Span kSpans[] = {{"2026-12-15T17:30:00", "2026-12-15T18:30:00"},
                       {"2026-12-11T20:00:00", "2026-12-14T08:00:00"},
                       {"2026-12-15T18:30:00", "2026-12-15T17:30:00"},
                       {"2028-12-31T23:00:00", "2029-01-01T01:00:00"}};

// Which settings an absurd value is put into.
const std::vector<std::vector<int>> kKeyGroups = {
    {kMsgUnitPriceKey},
    {kMsgBandASecondsKey, kMsgBandBSecondsKey},
    {kMsgTimeRateKey},
    {kMsgBandAStartKey, kMsgBandBStartKey},
    // Every number at once, as the crash was found: a negative price with
    // units of almost no seconds.
    {kMsgUnitPriceKey, kMsgBandASecondsKey, kMsgBandBSecondsKey, kMsgTimeRateKey}};

// An amount as a person reads it: digits, at most one point, no sign, no
// exponent, at most 15 significant digits.
bool ReadableAmount(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^ ?(\\d+(\\.\\d+)?|\\.\\d+)$"));
    if (!form.match(text).hasMatch()) {
        return false;
    }
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    digits.remove(QRegularExpression(QStringLiteral("^0+")));
    return digits.size() <= 15;
}

class AbsurdSettings : public ::testing::TestWithParam<const char*> {
  protected:
    AbsurdSettings() {
        test.program.messages = ShippedCatalogue();
        test.program.settings.LogFilePath = dir.filePath(QStringLiteral("wendmark.log"));
    }

    const MessageCatalogue& Messages() const { return test.program.messages; }

    // The standard tariff with the keys of the group set to the value.
    void LoadTariffWith(const std::vector<int>& keys, const QString& value) {
        std::vector<std::pair<int, QString>> entries = {
            {kMsgUnitPriceKey, QStringLiteral("0.15")},
            {kMsgBandAStartKey, QStringLiteral("8:00")},
            {kMsgBandBStartKey, QStringLiteral("18:00")},
            {kMsgBandASecondsKey, QStringLiteral("90")},
            {kMsgBandBSecondsKey, QStringLiteral("180")},
            {kMsgTimeRateKey, QStringLiteral("1.00")}};
        QStringList lines = {QLatin1Char('[') + Messages()[kMsgExit] + QLatin1Char(']')};
        for (auto& [key, text] : entries) {
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
                text = value;
            }
            lines.append(Messages()[key] + QLatin1Char('=') + text);
        }
        lines.append(Messages()[kMsgLogFileKey] + QLatin1Char('=') +
                     test.program.settings.LogFilePath);
        const QString path = dir.filePath(QStringLiteral("wendmark.cfg"));
        ASSERT_TRUE(ReplaceTextLines(path, lines));
        const SettingsContext context{Messages(), QStringLiteral(":"), dir.path()};
        EXPECT_TRUE(LoadSettings(test.program.settings, path, context));
    }

    // A session recorded as the two runs of the dialer's scripts do: the
    // log-in line, then its read-back and the end lines. Returns the lines
    // of the block and what the end message would say.
    QStringList RecordSession(const Span& span, QString* endReport) {
        Program& program = test.program;
        SessionLog start(LogContextOf(program));
        EXPECT_EQ(start.PrepareSessionStart(), LogOutcome::Done);
        FillStartFields(program.session, At(span.start), test.formats);
        EXPECT_EQ(
            start.AppendLogInLine(program.session.startTimeText, program.session.startDateText),
            LogOutcome::Done);

        program.session = SessionTimes();
        SessionLog end(LogContextOf(program));
        LogInStart readBack;
        EXPECT_EQ(end.CheckOpenSession(&readBack), LogOutcome::Done);
        FillStartFromLogIn(program.session, readBack, test.formats);
        const QDateTime endMoment = At(span.end);
        FillEndFields(program.session, endMoment, test.formats);
        ComputeDuration(program.session);
        const double band = ComputeBandCharge(program.settings, program.session);
        const QString hourly =
            ComputeHourlyCharge(program.settings, program.session.durationSeconds);
        EXPECT_EQ(end.AppendSessionEnd(endMoment, program.session.durationSeconds, band, hourly,
                                       std::nullopt),
                  LogOutcome::Done);
        *endReport = EndReport(Messages(), program.session, test.formats, band, hourly,
                               program.settings.CurrencyName, std::nullopt);

        QStringList lines;
        static_cast<void>(
            ReadTextLines(program.settings.LogFilePath, &lines));  // none there reads as empty
        const qsizetype logIn = lines.lastIndexOf(QRegularExpression(
            QLatin1Char('^') + QRegularExpression::escape(Messages()[kMsgLoggedIn])));
        return lines.mid(logIn);
    }

    // Every charge line ends with an amount and the currency word; the
    // duration never runs backwards.
    void ExpectReadable(const QStringList& lines) const {
        const QString currency = QLatin1Char(' ') + test.program.settings.CurrencyName;
        for (const QString& line : lines) {
            SCOPED_TRACE(line.toStdString());
            EXPECT_LT(line.size(), 120);
            for (int label : {kMsgBandCharge, kMsgHourlyCharge, kMsgTotal}) {
                QString prefix = Messages()[label];
                if (label != kMsgTotal) {
                    prefix += QStringLiteral(" = ");
                }
                if (line.startsWith(prefix) && line.endsWith(currency)) {
                    const QString amount =
                        line.mid(prefix.size(), line.size() - prefix.size() - currency.size());
                    EXPECT_TRUE(ReadableAmount(amount)) << amount.toStdString();
                }
            }
            if (line.startsWith(Messages()[kMsgDuration]) ||
                line.startsWith(Messages()[kMsgTimeOnLineLabel])) {
                EXPECT_FALSE(line.contains(QLatin1Char('-')));
            }
        }
    }

    QTemporaryDir dir;
    TestProgram test;
};

TEST_P(AbsurdSettings, SessionEndWritesReadableLines) {
    const QString value = QString::fromLatin1(GetParam());
    for (const std::vector<int>& keys : kKeyGroups) {
        LoadTariffWith(keys, value);
        SCOPED_TRACE("keys from " + Messages()[keys.front()].toStdString());
        for (const Span& span : kSpans) {
            SCOPED_TRACE(std::string(span.start) + " to " + span.end);
            QString endReport;
            const QStringList block = RecordSession(span, &endReport);
            ASSERT_GE(block.size(), 5);
            EXPECT_TRUE(block.last().isEmpty());
            ExpectReadable(block);
            ExpectReadable(endReport.split(QLatin1Char('\n')));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Values, AbsurdSettings,
                         ::testing::Values("-0.01", "-5", "0", "1e-300", "-1e-300", "1e308",
                                           "-1e308", "nan", "NaN", "inf", "-Infinity",
                                           "12345678901234567890", "-12345678901234567890",
                                           "99999999999999999999.99", "0.001", "1e15"));

// Values outside what makes sense count as 0, as texts that are no
// numbers do, while every value that makes sense is priced as it reads.
TEST(BoundedSettings, OutsideValuesCountAsZero) {
    EXPECT_EQ(ComputeHourlyRate(QStringLiteral("-0.01"), QStringLiteral("90")), 0.0);
    EXPECT_EQ(ComputeHourlyRate(QStringLiteral("0.15"), QStringLiteral("1e-300")), 0.0);
    EXPECT_EQ(ComputeHourlyRate(QStringLiteral("0.15"), QStringLiteral("0.5")), 0.0);
    EXPECT_EQ(ComputeHourlyRate(QStringLiteral("1e308"), QStringLiteral("1")), 0.0);
    EXPECT_DOUBLE_EQ(ComputeHourlyRate(QStringLiteral("0.15"), QStringLiteral("1")), 540.0);
    EXPECT_EQ(ComputeSecondsPerUnit(QStringLiteral("0.15"), QStringLiteral("1e-300")), 0);
    EXPECT_EQ(ComputeSecondsPerUnit(QStringLiteral("1e308"), QStringLiteral("6")), 0);

    const BandBoundaries outside =
        LoadBandBoundaries(QStringLiteral("-3:00"), QStringLiteral("1e308"), QStringLiteral(":"));
    EXPECT_EQ(outside.A0, 0.0);
    EXPECT_EQ(outside.A1, 0.0);
    EXPECT_EQ(
        LoadBandBoundaries(QStringLiteral("0:00"), QStringLiteral("24:00"), QStringLiteral(":")).A1,
        24.0);

    SettingsRecord settings;
    settings.TimeRate = QStringLiteral("-1.00");
    EXPECT_EQ(ComputeHourlyCharge(settings, 3600), QStringLiteral(" 0"));
    settings.TimeRate = QStringLiteral("1e13");
    EXPECT_EQ(ComputeHourlyCharge(settings, 3600), QStringLiteral(" 0"));  // beyond what is held
    settings.TimeRate = QStringLiteral("1e9");
    EXPECT_EQ(ComputeHourlyCharge(settings, 3600), QStringLiteral(" 1000000000.01"));
}

}  // namespace
}  // namespace wendmark
