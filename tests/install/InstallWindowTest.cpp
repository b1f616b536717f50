// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include "core/common/Twips.h"
#include "core/platform/ProgramFolder.h"
#include "gui/install/InstallMessage.h"
#include "gui/install/InstallRun.h"
#include "gui/log/Browser.h"
#include "install/InstallSupport.h"
#include "support/Screenshot.h"
#include "support/ShippedCatalogue.h"

namespace wendmark {
namespace {

using testing::InstallProgram;

// A window standing in for the file picker where only the install
// message's side matters: the fields the hooking reads and sets.
class PickerWindow final : public QWidget, public ScriptPicker {
  public:
    // The catalogue is kept by reference and must outlive the window; the tests pass the fixture's
    // own.
    explicit PickerWindow(const MessageCatalogue& messages) : messages_(messages) {
        setObjectName(QStringLiteral("Browser"));
        setWindowTitle(QStringLiteral("Wendmark Browser"));
        setFixedSize(420, 300);
        auto* layout = new QVBoxLayout(this);
        prompt_ = new QLabel(this);
        prompt_->setObjectName(QStringLiteral("Label26"));
        folder_ = new QLabel(this);
        path_ = new QLineEdit(this);
        path_->setObjectName(QStringLiteral("Text18"));
        confirm_ = new QPushButton(QStringLiteral("OK"), this);
        confirm_->setObjectName(QStringLiteral("Command12_7"));
        // A child hidden explicitly stays hidden when its window is shown, so the button appears
        // only after ShowHookConfirmButton.
        confirm_->hide();
        // The casts give the braced list a single element type; with QLabel, QLineEdit and
        // QPushButton pointers mixed, the loop would not compile.
        for (QWidget* widget : {static_cast<QWidget*>(prompt_), static_cast<QWidget*>(folder_),
                                static_cast<QWidget*>(path_), static_cast<QWidget*>(confirm_)}) {
            layout->addWidget(widget);
        }
    }
    QString Pattern() const override { return pattern_; }
    void SetPattern(const QString& pattern) override { pattern_ = pattern; }
    // The folder and the file name live in the widgets themselves, so what the hooking reads back
    // is what the window shows. The pattern has no widget and is kept in a string.
    QString Folder() const override { return folder_->text(); }
    void SetFolder(const QString& folder) override { folder_->setText(folder); }
    QString FileName() const override { return path_->text(); }
    void SetFileName(const QString& text) override { path_->setText(text); }
    // The number is looked up when the prompt is set; a later change to the catalogue does not
    // reach the label.
    void SetPrompt(int message) override { prompt_->setText(messages_[message]); }
    void ShowHookConfirmButton() override { confirm_->show(); }
    // Showing a window that is already visible does not bring it forward, hence the raise.
    void ShowAndRaise() override {
        show();
        raise();
    }
    // Closing merely hides this window, as it is not set to delete itself; the tests keep it on
    // the stack.
    void Close() override { close(); }

  private:
    const MessageCatalogue& messages_;
    QString pattern_;
    QLabel* prompt_;
    QLabel* folder_;
    QLineEdit* path_;
    QPushButton* confirm_;
};

class InstallWindows : public ::testing::Test {
  protected:
    // The shipped texts replace the few that InstallProgram sets, so each expected text can be
    // looked up by its message number.
    InstallWindows() { setup.program.messages = ShippedCatalogue(); }
    // A test may end, or stop at a failed ASSERT, with windows still open. They are closed here
    // because ShownPicker searches the top-level windows of the whole application and would find
    // one left by an earlier test.
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            window->close();
        }
        QApplication::processEvents();
    }
    InstallActions Actions(PickerWindow& picker) {
        return InstallActions{
            [this] { ++startupInstalls; },
            [this, &picker] { BeginDialerHookInstall(setup.program.programFolder, picker); }};
    }

    InstallProgram setup;
    int startupInstalls = 0;
};

TEST_F(InstallWindows, TheMessageIsASmallGreyWindowCentredOnTheScreen) {
    InstallMessage* message = ShowInstallMessage(setup.program.messages, QStringLiteral("Done."));
    // Size and position are read once the window is really on the screen; before that the window
    // system may not have settled them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(message));
    EXPECT_EQ(message->size(), QSize(272, 202));
    // The expected places are given in twips, 1440 to the inch, and Twips turns them into the
    // rectangle that geometry() is compared with.
    EXPECT_EQ(message->Text()->geometry(), Twips(240, 330, 3540, 2520));
    EXPECT_EQ(message->OkButton()->geometry(), Twips(1680, 2610, 750, 330));
    EXPECT_EQ(message->OkButton()->text(), setup.program.messages[kMsgInstallOk]);
    EXPECT_EQ(message->Text()->text(), QStringLiteral("Done."));
    EXPECT_TRUE(message->Text()->wordWrap());
    EXPECT_EQ(message->palette().color(QPalette::Window), QColor(224, 224, 224));
    EXPECT_TRUE(message->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(message->windowTitle(), QStringLiteral("Wendmark"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Half of what the window leaves free on each axis, rounded down: on a screen of 1024 by 768
    // that is (376, 283).
    EXPECT_EQ(message->pos(), QPoint((screen.width() - 272) / 2, (screen.height() - 202) / 2));

    // A QPointer turns null when its object is destroyed, which a plain pointer could not show.
    QPointer<InstallMessage> watched = message;
    QTest::mouseClick(message->OkButton(), Qt::LeftButton);
    // No event loop is running here, so a deletion put off with deleteLater has to be delivered by
    // hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(InstallWindows, EachMethodRunsItsActionAndShowsItsMessage) {
    const std::pair<InstallMethod, int> cases[] = {
        {InstallMethod::StartupItem, kMsgInstallTimer},
        {InstallMethod::DialerScripts, kMsgInstallScripts},
        {InstallMethod::None, kMsgInstallNone},
    };
    for (const auto& [method, number] : cases) {
        // A new picker for each round: one left visible by the dialer method would spoil the
        // visibility check of the next round.
        PickerWindow picker(setup.program.messages);
        startupInstalls = 0;
        InstallMessage* message = RunInstallMethod(setup.program.messages, method, Actions(picker));
        EXPECT_EQ(message->Text()->text(), setup.program.messages[number]);
        // The counter was set back to 0 above, so this also shows that the other two methods leave
        // the startup item alone.
        EXPECT_EQ(startupInstalls, method == InstallMethod::StartupItem ? 1 : 0);
        EXPECT_EQ(picker.isVisible(), method == InstallMethod::DialerScripts);
        message->close();
    }
    EXPECT_EQ(InstallMethodOfButton(0), InstallMethod::StartupItem);
    EXPECT_EQ(InstallMethodOfButton(1), InstallMethod::DialerScripts);
    EXPECT_EQ(InstallMethodOfButton(2), InstallMethod::None);
    // A number that belongs to no button, such as -1, counts as installing nothing.
    EXPECT_EQ(InstallMethodOfButton(-1), InstallMethod::None);
}

TEST_F(InstallWindows, PressingInstallTwiceWithTheStartupMethodShowsTheMessageTwice) {
    PickerWindow picker(setup.program.messages);
    for (int i = 0; i < 2; ++i) {
        InstallMessage* message =
            RunInstallMethod(setup.program.messages, InstallMethod::StartupItem, Actions(picker));
        EXPECT_EQ(message->Text()->text(), setup.program.messages[kMsgInstallTimer]);
        // The message may be gone after this click, so the pointer is not used again; the next
        // round gets its own.
        QTest::mouseClick(message->OkButton(), Qt::LeftButton);
    }
    // The action runs on each press; an earlier installation does not hold it back.
    EXPECT_EQ(startupInstalls, 2);
}

// The dialer method through the real file picker, as the install button
// runs it.
class RealPickerInstall : public InstallWindows {
  protected:
    // The scripts' folder is here the temporary folder itself, which is also the program folder
    // the picker opens in. No bye.cmd is written, so a test that wants one must add it before
    // confirming.
    void SetUp() override {
        scripts = setup.folder.path();
        testing::WriteBytes(setup.folder.file(QStringLiteral("login.cmd")), "dial\r\n");
    }
    // RunInstallMethod returns the message and not the picker, so the picker is looked for among
    // the top-level windows. Hidden ones are passed over, as a closed picker can still exist for a
    // while. The result is null when none is visible.
    static Browser* ShownPicker() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* browser = qobject_cast<Browser*>(widget);
            if (browser && browser->isVisible()) {
                return browser;
            }
        }
        return nullptr;
    }
    // Works the real widgets: the path goes into the box and the button is clicked. The picker
    // must not be null. Events are processed afterwards so that windows opened or closed by the
    // click are up to date for the next ShownPicker.
    static void Confirm(Browser* picker, const QString& path) {
        auto* box = picker->findChild<QLineEdit*>(QStringLiteral("Text18"));
        box->setText(path);
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("Command12(7)")),
                          Qt::LeftButton);
        QApplication::processEvents();
    }
    QByteArray Hooked(HookPhase phase) const {
        // The hooks run the program as its callers do, never the windowed
        // executable behind it.
        return testing::AsciiScriptBytes(HookLine(
                   phase,
                   HookCommand{ProgramFilePath(), setup.program.settings.SettingsFilePath})) +
               "\r\n";
    }
    QString scripts;
};

TEST_F(RealPickerInstall, ThePickerOpensUnderTheMessageAndHooksBothScripts) {
    // An empty bye.cmd beside the log-in script is enough for it to be found, and the hook then
    // becomes its whole content.
    testing::WriteBytes(setup.folder.file(QStringLiteral("bye.cmd")), "");
    // MakeInstallActions supplies the program's own actions here, in place of the counting ones
    // from Actions.
    InstallMessage* message = RunInstallMethod(setup.program.messages, InstallMethod::DialerScripts,
                                               MakeInstallActions(InstallContextOf(setup.program)));
    Browser* picker = ShownPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->findChild<QLabel*>(QStringLiteral("Label26"))->text(),
              setup.program.messages[kMsgChooseLogIn]);
    EXPECT_EQ(picker->folder(), scripts);
    EXPECT_TRUE(picker->findChild<QPushButton*>(QStringLiteral("Command12(7)"))->isVisible());
    QTest::mouseClick(message->OkButton(), Qt::LeftButton);
    QApplication::processEvents();
    // Dismissing the message must leave the picker open, and it must be the same window, since the
    // pointer is used again below.
    ASSERT_EQ(ShownPicker(), picker);

    Confirm(picker, setup.folder.file(QStringLiteral("login.cmd")));
    EXPECT_EQ(testing::ReadBytes(setup.folder.file(QStringLiteral("login.cmd"))),
              "dial\r\nonline\r\n" + Hooked(HookPhase::LogIn));
    EXPECT_EQ(testing::ReadBytes(setup.folder.file(QStringLiteral("bye.cmd"))),
              Hooked(HookPhase::Bye));
    // With both scripts hooked there is nothing left to ask, so no picker remains visible.
    EXPECT_EQ(ShownPicker(), nullptr);
}

TEST_F(RealPickerInstall, AMissingByeCmdIsLocatedInAPickerOfItsOwn) {
    // The message plays no part in this test and is closed at once; the picker stays.
    RunInstallMethod(setup.program.messages, InstallMethod::DialerScripts,
                     MakeInstallActions(InstallContextOf(setup.program)))
        ->close();
    // There is no bye.cmd beside login.cmd, so this confirmation hooks the log-in script and then
    // asks for the other one.
    Confirm(ShownPicker(), setup.folder.file(QStringLiteral("login.cmd")));
    // The picker is looked up again, because the one just confirmed need not be the one now shown.
    Browser* locating = ShownPicker();
    ASSERT_NE(locating, nullptr);
    EXPECT_EQ(locating->findChild<QLabel*>(QStringLiteral("Label26"))->text(),
              setup.program.messages[kMsgFindByeScript]);
    // The search starts in the folder of the log-in script.
    EXPECT_EQ(locating->folder(), scripts);

    // The script lies in a subfolder, where it is reached only through the path confirmed below.
    const QString elsewhere = setup.folder.file(QStringLiteral("dialer"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    testing::WriteBytes(elsewhere + QStringLiteral("/bye.cmd"), "bye\r\n");
    Confirm(locating, elsewhere + QStringLiteral("/bye.cmd"));
    // The line that was already there stays first and the hook follows it.
    EXPECT_EQ(testing::ReadBytes(elsewhere + QStringLiteral("/bye.cmd")),
              "bye\r\n" + Hooked(HookPhase::Bye));
    EXPECT_EQ(ShownPicker(), nullptr);
}

TEST_F(RealPickerInstall, PressingInstallAgainRaisesTheOpenPicker) {
    // One set of actions serves every press in this test, so the second press meets the picker the
    // first one opened.
    const InstallActions actions = MakeInstallActions(InstallContextOf(setup.program));
    RunInstallMethod(setup.program.messages, InstallMethod::DialerScripts, actions)->close();
    Browser* picker = ShownPicker();
    ASSERT_NE(picker, nullptr);
    RunInstallMethod(setup.program.messages, InstallMethod::DialerScripts, actions)->close();
    // The pickers are counted because ShownPicker stops at the first one it finds and would not
    // reveal a second.
    int pickers = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        pickers += qobject_cast<Browser*>(widget) && widget->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(ShownPicker(), picker);
    picker->close();
    // Lets the closing finish before Install is pressed again.
    QApplication::processEvents();
    // Once it is closed, Install opens a new one.
    RunInstallMethod(setup.program.messages, InstallMethod::DialerScripts, actions)->close();
    // Only its presence is checked. Comparing it with the old pointer would prove little, as a new
    // window may be given the address of a deleted one.
    EXPECT_NE(ShownPicker(), nullptr);
    ShownPicker()->close();
}

// The message lies on the picker; saved as the user sees the two windows
// on the screen.
TEST_F(RealPickerInstall, TheMessageLiesOnThePicker) {
    InstallMessage* message = RunInstallMethod(setup.program.messages, InstallMethod::DialerScripts,
                                               MakeInstallActions(InstallContextOf(setup.program)));
    Browser* picker = ShownPicker();
    ASSERT_NE(picker, nullptr);
    // The message has to be on the screen before its position is read and its picture taken.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(message));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The image is as large as the screen, so window positions can be used as image positions for
    // a primary screen that starts at (0, 0).
    QImage shot(screen.size(), QImage::Format_RGB32);
    shot.fill(QColor(58, 110, 165));
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the image is turned into a pixmap.
        QPainter painter(&shot);
        // The picker is drawn first and the message over it; the other order would hide the
        // message where the two overlap.
        painter.drawPixmap(picker->pos(), picker->grab());
        painter.drawPixmap(message->pos(), message->grab());
    }
    // SaveScreenshot is given a widget, so the composed image is put on a label of the same size.
    QLabel desktop;
    desktop.setPixmap(QPixmap::fromImage(shot));
    desktop.resize(shot.size());
    // An empty result counts as a failure to save.
    EXPECT_FALSE(SaveScreenshot(desktop, QStringLiteral("install-message-on-picker")).isEmpty());
}

}  // namespace
}  // namespace wendmark
