// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include "core/common/Messages.h"
#include "e2e/QuietSupport.h"

namespace wendmark::e2e {
namespace {

// 12957003 bytes received and 1133210 sent: 12.36 MB and 1.08 MB.
const QString kCounts = QStringLiteral("--bytes=12957003,1133210");
const QString kDataLine =
    QStringLiteral("Data = 12957003 bytes received, 1133210 sent (12.4 MB, 1.1 MB)");

struct PricedEnd {
    const char* name;
    const char* price;  // as the dialog may have stored it
    bool receivedOnly;
    const char* dataCharge;  // as the end block writes it
    const char* total;
};

class DataChargeE2e : public QuietRun, public ::testing::WithParamInterface<PricedEnd> {};

// The session of 17:30 to 18:30 on a Tuesday costs 4.65 in units; its data
// is priced beside it and counted into the total, which still ends the
// block.
TEST_P(DataChargeE2e, EndBlockPricesTheLinksBytes) {
    const PricedEnd& c = GetParam();
    Configure([&c](SettingsRecord& settings) {
        settings.DataPrice = QString::fromLatin1(c.price);
        settings.DataPriceReceivedOnly = c.receivedOnly;
    });
    const QStringList link = {QStringLiteral("--link=ppp7")};
    ASSERT_EQ(RunWithoutDisplay(QStringList{QStringLiteral("/s")} + link, kTuesdayStart).status, 0);
    const Finished end = RunWithoutDisplay(
        QStringList{QStringLiteral("/e")} + link + QStringList{kCounts}, kTuesdayEnd);
    ASSERT_EQ(end.status, 0) << end.errors.toStdString();
    const QStringList block = LogLines().mid(6);
    ASSERT_EQ(block.size(), 8) << LogLines().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(block[3], Message(kMsgBandCharge) + QStringLiteral(" =  4.65 Dollars"));
    EXPECT_EQ(block[4], kDataLine);
    EXPECT_EQ(block[5], Message(kMsgDataChargeLabel) + QStringLiteral(" = ") +
                            QString::fromLatin1(c.dataCharge) + QStringLiteral(" Dollars"));
    EXPECT_EQ(block[6],
              Message(kMsgTotal) + QString::fromLatin1(c.total) + QStringLiteral(" Dollars"));
    EXPECT_TRUE(block[7].isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Prices, DataChargeE2e,
                         ::testing::Values(
                             // 14090213 bytes at 0.25 a megabyte: 3.3594, a started hundredth paid.
                             PricedEnd{"ReceivedAndSent", "0,25", false, " 3.36", " 8.01"},
                             // 12957003 bytes: 3.0892.
                             PricedEnd{"ReceivedOnly", "0.25", true, " 3.09", " 7.74"}),
                         [](const ::testing::TestParamInfo<PricedEnd>& info) {
                             return std::string(info.param.name);
                         });

class DataPriceOffE2e : public QuietRun {};

// With no price the block is as it was before data was priced: no charge
// line, the total the telephone charge alone.
TEST_F(DataPriceOffE2e, NoPriceWritesNoDataCharge) {
    Configure();
    const QStringList link = {QStringLiteral("--link=ppp7")};
    ASSERT_EQ(RunWithoutDisplay(QStringList{QStringLiteral("/s")} + link, kTuesdayStart).status, 0);
    ASSERT_EQ(RunWithoutDisplay(QStringList{QStringLiteral("/e")} + link + QStringList{kCounts},
                                kTuesdayEnd)
                  .status,
              0);
    const QStringList block = LogLines().mid(6);
    ASSERT_EQ(block.size(), 6) << LogLines().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(block[3], kDataLine);
    EXPECT_EQ(block[4], Message(kMsgTotal) + QStringLiteral(" 4.65 Dollars"));
}

}  // namespace
}  // namespace wendmark::e2e
