// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Two main windows on one log, and the dialer's runs beside them: a history
// edit changes the session its window shows, or nothing, and says so.
#include <QDate>
#include <QDeadlineTimer>
#include <QLocale>
#include <QThread>

#include <functional>
#include <vector>

#include "core/common/Messages.h"
#include "core/platform/TextFile.h"
#include "e2e/QuietSupport.h"

namespace wendmark::e2e {
namespace {

// More sessions than the list shows at once.
constexpr int kSessions = 30;

const QString kSettingsA = QStringLiteral("wendmark.cfg");
const QString kSettingsB = QStringLiteral("other.cfg");
const QString kTitle = QStringLiteral("Holiday");

class HistoryEditsE2e : public QuietRun {
  protected:
    void SetUp() override {
        Configure();
        // Two settings files on the one log, so that each window has a title
        // of its own.
        WriteHomeFile(kSettingsB, ReadHomeFile(kSettingsA));
    }

    // Session n of the log this test writes starts on the n-th day after
    // 31 October 2026.
    static QString Day(int session) {
        return QLocale::c().toString(QDate(2026, 10, 31).addDays(session + 1),
                                     QStringLiteral("dddd, d MMMM yyyy"));
    }
    QString StartText(int session) const {
        return QStringLiteral("10:00:00") + Message(kMsgOn) + Day(session);
    }
    QStringList Block(int session) const {
        return {
            Message(kMsgLoggedIn) + StartText(session),
            Message(kMsgLoggedOff) + QStringLiteral("10:30:00") + Message(kMsgOn) + Day(session),
            Message(kMsgDuration) + QStringLiteral(" =  30 min"),
            Message(kMsgTotal) + QStringLiteral(" 1.20 Dollars"), QString()};
    }
    // The log of these sessions, in order; the one named `titled` has the
    // test's title.
    QByteArray LogOf(const std::vector<int>& sessions, int titled = -1) const {
        QStringList lines = LogHeaderLines();
        for (const int session : sessions) {
            if (session == titled) {
                lines += Message(kMsgTitleLabel) + QStringLiteral(" = ") + kTitle;
            }
            lines += Block(session);
        }
        return JoinLines(lines).toLatin1();
    }
    static std::vector<int> Sessions(int first, int last) {
        std::vector<int> sessions;
        for (int session = first; session <= last; ++session) {
            sessions.push_back(session);
        }
        return sessions;
    }
    QByteArray Log() const { return ReadHomeFile(QStringLiteral("wendmark.log")); }

    // The main window of a settings file, its history open.
    QString OpenHistory(const QString& settings) {
        Start({HomeFile(settings), QStringLiteral("/h")});
        const QString title =
            Message(kMsgProgramName) + QStringLiteral(" (") + settings.toUpper() + QLatin1Char(')');
        EXPECT_TRUE(WaitForWindow(title)) << WindowTitles().join(QLatin1Char('|')).toStdString();
        return title;
    }
    void Click(const QString& window, const QString& control) {
        ASSERT_EQ(Ctl({QStringLiteral("click"), window, control}), 0) << control.toStdString();
    }
    QString Text(const QString& window, const QString& control) {
        QString out;
        EXPECT_EQ(Ctl({QStringLiteral("text"), window, control}, &out), 0) << control.toStdString();
        return out.trimmed();
    }
    // Clicks the middle of the history's list as a user's mouse does and
    // returns the entry it chose.
    QString ClickListMiddle(const QString& window) {
        Click(window, QStringLiteral("List1/qt_scrollarea_viewport"));
        return Text(window, QStringLiteral("List1"));
    }
    // The row of that entry in a list of these sessions; -1 when it is none
    // of them.
    int RowOf(const QString& entry, const std::vector<int>& sessions) const {
        for (size_t row = 0; row < sessions.size(); ++row) {
            if (entry.startsWith(StartText(sessions[row]))) {
                return int(row);
            }
        }
        return -1;
    }
    // Gives the shown session the test's title, with the save left to `save`.
    void EditTitle(const QString& window) {
        Click(window, QStringLiteral("Command10"));
        ASSERT_EQ(Ctl({QStringLiteral("keys"), window, QStringLiteral("text:") + kTitle}), 0);
        EXPECT_EQ(Text(window, QStringLiteral("Text18")), kTitle);
    }
    // The box that says the shown session changed, answered; then the list
    // as the window read it again.
    void ExpectSessionChangedAndTheListReadAgain(const QString& window, const QString& firstStart) {
        const QString box = Message(kMsgProgramName);
        ASSERT_TRUE(WaitForWindow(box)) << WindowTitles().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Text(box, QStringLiteral("qt_msgbox_label")), Message(kMsgSessionChanged));
        ASSERT_EQ(Ctl({QStringLiteral("keys"), box, QStringLiteral("Enter")}), 0);
        ASSERT_TRUE(WaitForWindowGone(box));
        const QDeadlineTimer deadline(kPatienceMs);
        while (!Text(window, QStringLiteral("List1")).startsWith(firstStart) &&
               !deadline.hasExpired()) {
            QThread::msleep(100);
        }
        EXPECT_TRUE(Text(window, QStringLiteral("List1")).startsWith(firstStart));
        QString state;
        Ctl({QStringLiteral("state"), window, QStringLiteral("List1")}, &state);
        EXPECT_FALSE(state.contains(QStringLiteral("hidden"))) << state.toStdString();
        EXPECT_EQ(Text(window, QStringLiteral("Command41")), Message(kMsgTitles));
    }
    void Close(const QString& window) {
        EXPECT_EQ(Ctl({QStringLiteral("keys"), window, QStringLiteral("Alt+F4")}), 0);
        EXPECT_TRUE(WaitForWindowGone(window));
    }
};

// The edit that window B makes on the details of a later session.
struct LaterEdit {
    const char* name;
    bool deletes;  // else it saves a title
};

class AfterADeleteInTheOtherWindow : public HistoryEditsE2e,
                                     public ::testing::WithParamInterface<LaterEdit> {
  protected:
    // The edit on the session shown in B, up to the click that saves it.
    void Edit(const QString& window) {
        if (GetParam().deletes) {
            Click(window, QStringLiteral("Command15"));
        } else {
            Click(window, QStringLiteral("Command41"));
        }
    }
    QByteArray Edited(const std::vector<int>& sessions, int session) const {
        if (!GetParam().deletes) {
            return LogOf(sessions, session);
        }
        std::vector<int> kept = sessions;
        std::erase(kept, session);
        return LogOf(kept);
    }
};

TEST_P(AfterADeleteInTheOtherWindow, EditChangesNothingSaysSoAndThenLandsOnItsSession) {
    const std::vector<int> all = Sessions(0, kSessions - 1);
    WriteHomeFile(QStringLiteral("wendmark.log"), LogOf(all));
    const QString a = OpenHistory(kSettingsA);
    const QString b = OpenHistory(kSettingsB);

    const int row = RowOf(ClickListMiddle(b), all);
    ASSERT_GE(row, 1) << "the middle of the list shows the first entry";
    Click(b, QStringLiteral("Command16"));
    EXPECT_TRUE(Text(b, QStringLiteral("Label27")).contains(StartText(row)));
    if (!GetParam().deletes) {
        EditTitle(b);
    }

    // Window A deletes the first session, which moves every other one up.
    Click(a, QStringLiteral("Command16"));
    Click(a, QStringLiteral("Command15"));
    const std::vector<int> afterA = Sessions(1, kSessions - 1);
    ASSERT_EQ(Log(), LogOf(afterA));
    EXPECT_EQ(ReadHomeFile(QStringLiteral("logbak01.log")), LogOf(all));

    Edit(b);
    ExpectSessionChangedAndTheListReadAgain(b, StartText(1));
    EXPECT_EQ(Log(), LogOf(afterA));

    // Chosen again from the list as it is now, the edit goes to that session.
    const int again = RowOf(ClickListMiddle(b), afterA);
    ASSERT_GE(again, 0);
    Click(b, QStringLiteral("Command16"));
    if (!GetParam().deletes) {
        EditTitle(b);
    }
    Edit(b);
    EXPECT_EQ(Log(), Edited(afterA, afterA[size_t(again)]));
    Close(a);
    Close(b);
}

INSTANTIATE_TEST_SUITE_P(HistoryEditsE2e, AfterADeleteInTheOtherWindow,
                         ::testing::Values(LaterEdit{"Delete", true}, LaterEdit{"Title", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dialer's run that closes the session shown (its end, or the next
// start, which marks it interrupted).
struct DialerRun {
    const char* name;
    QString argument;
    QString moment;
};

class WhileADialerRunClosesTheShownSession : public HistoryEditsE2e,
                                             public ::testing::WithParamInterface<DialerRun> {};

TEST_P(WhileADialerRunClosesTheShownSession, TitleChangesNothingThenLandsOnIt) {
    // Where the middle of the list falls, so that the session on line can
    // be put there.
    WriteHomeFile(QStringLiteral("wendmark.log"), LogOf(Sessions(0, kSessions - 1)));
    const QString a = OpenHistory(kSettingsA);
    const int row = RowOf(ClickListMiddle(a), Sessions(0, kSessions - 1));
    ASSERT_GE(row, 1);
    Close(a);

    const std::vector<int> finished = Sessions(0, row - 1);
    WriteHomeFile(QStringLiteral("wendmark.log"), LogOf(finished));
    ASSERT_EQ(RunWithoutDisplay({QStringLiteral("/s")}, kTuesdayStart).status, 0);
    const QByteArray started = Log();
    const QString b = OpenHistory(kSettingsB);
    const QString onLine = ClickListMiddle(b);
    ASSERT_TRUE(onLine.endsWith(Message(kMsgNotEnded))) << onLine.toStdString();
    Click(b, QStringLiteral("Command16"));
    EXPECT_TRUE(Text(b, QStringLiteral("Label27")).contains(Message(kMsgStillOnLine)));
    EditTitle(b);

    const Finished run = RunWithoutDisplay({GetParam().argument}, GetParam().moment);
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QByteArray closed = Log();
    ASSERT_TRUE(closed.startsWith(started)) << closed.toStdString();
    ASSERT_GT(closed.size(), started.size());

    Click(b, QStringLiteral("Command41"));
    ExpectSessionChangedAndTheListReadAgain(b, StartText(0));
    EXPECT_EQ(Log(), closed);

    // The same session, chosen again, takes the title before its log-in line.
    const QString ended = ClickListMiddle(b);
    ASSERT_EQ(RowOf(ended, finished), -1) << ended.toStdString();
    Click(b, QStringLiteral("Command16"));
    EditTitle(b);
    Click(b, QStringLiteral("Command41"));
    const QByteArray titleLine =
        (Message(kMsgTitleLabel) + QStringLiteral(" = ") + kTitle + QStringLiteral("\r\n"))
            .toLatin1();
    const qsizetype finishedEnd = LogOf(finished).size();
    QByteArray expected = closed;
    expected.insert(finishedEnd, titleLine);
    EXPECT_EQ(Log(), expected);
    Close(b);
}

INSTANTIATE_TEST_SUITE_P(HistoryEditsE2e, WhileADialerRunClosesTheShownSession,
                         ::testing::Values(DialerRun{"End", QStringLiteral("/e"), kTuesdayEnd},
                                           DialerRun{"NextStart", QStringLiteral("/s"),
                                                     kTuesdayEnd}),
                         [](const auto& info) { return std::string(info.param.name); });

// A session start that appends a block after the one shown changes nothing
// of it: the edit goes ahead, and the new block stays as it was written.
TEST_F(HistoryEditsE2e, StartAppendedMeanwhileLeavesTheShownSessionToEdit) {
    const std::vector<int> all = Sessions(0, kSessions - 1);
    WriteHomeFile(QStringLiteral("wendmark.log"), LogOf(all));
    const QString b = OpenHistory(kSettingsB);
    const int row = RowOf(ClickListMiddle(b), all);
    ASSERT_GE(row, 0);
    Click(b, QStringLiteral("Command16"));
    EditTitle(b);

    ASSERT_EQ(RunWithoutDisplay({QStringLiteral("/s")}, kTuesdayStart).status, 0);
    const QByteArray started = Log();
    const QByteArray appended = started.mid(LogOf(all).size());
    ASSERT_TRUE(appended.startsWith(Message(kMsgLoggedIn).toLatin1())) << started.toStdString();

    Click(b, QStringLiteral("Command41"));
    EXPECT_EQ(Log(), LogOf(all, row) + appended);
    Close(b);
}

// A log that a power cut left with zeros at its end: the edit mends it as a
// session start would, keeping its bytes in a backup, says so once, and then
// makes its change.
TEST_F(HistoryEditsE2e, TitleOnALogWithAZeroTailMendsItFirst) {
    const std::vector<int> all = Sessions(0, 3);
    const QByteArray damaged = LogOf(all) + QByteArray(1024, '\0');
    WriteHomeFile(QStringLiteral("wendmark.log"), damaged);
    const QString window = OpenHistory(kSettingsA);
    Click(window, QStringLiteral("Command16"));
    EditTitle(window);
    Click(window, QStringLiteral("Command41"));

    const QString box = Message(kMsgProgramName);
    ASSERT_TRUE(WaitForWindow(box)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    const QString notice = Text(box, QStringLiteral("qt_msgbox_label"));
    EXPECT_TRUE(notice.contains(Message(kMsgLogZeroTailCut))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(HomeFile(QStringLiteral("logbak01.log")))) << notice.toStdString();
    ASSERT_EQ(Ctl({QStringLiteral("keys"), box, QStringLiteral("Enter")}), 0);
    const QDeadlineTimer deadline(kPatienceMs);
    while (Log() != LogOf(all, 0) && !deadline.hasExpired()) {
        QThread::msleep(100);
    }
    EXPECT_EQ(Log(), LogOf(all, 0));
    EXPECT_EQ(ReadHomeFile(QStringLiteral("logbak01.log")), damaged);
    EXPECT_FALSE(WindowTitles().contains(box));
    Close(window);
}

}  // namespace
}  // namespace wendmark::e2e
