// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <optional>

#include "gui/platform/Help.h"
#include "gui/startup/App.h"
#include "log/TestProgram.h"
#include "platform/RegistryTestSupport.h"
#include "support/ShippedCatalogue.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

// A program folder with a help page, and an xdg-open of the test's own on
// the PATH: it writes down the address it got and exits with the status
// given (127 when there is no opener at all).
class HelpTest : public ::testing::Test {
  protected:
    HelpTest() {
        QDir().mkdir(programFolder.file(QStringLiteral("help")));
        programFolder.Write(QStringLiteral("help/index.html"),
                            "<html><body><h1 id=\"context-1\">Contents</h1>"
                            "<p style=\"margin-top:2000px\" id=\"context-7\">Seven</p>"
                            "</body></html>");
    }
    void UseOpener(int status) {
        if (status == 127) {
            return;  // an empty folder: no xdg-open anywhere on the PATH
        }
        bin.Write(QStringLiteral("xdg-open"),
                  "#!/bin/sh\nprintf '%s' \"$1\" > \"$HELP_TEST_OUT\"\nexit " +
                      QByteArray::number(status) + "\n");
        QFile::setPermissions(bin.file(QStringLiteral("xdg-open")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Waits for the opener's verdict: the request is over once the opener
    // it started, a child of the owner, is gone.
    std::optional<QUrl> Refused(const QUrl& address) {
        std::optional<QUrl> refused;
        QObject owner;
        OpenHelp(address, &owner, [&refused](const QUrl& url) { refused = url; });
        const QDeadlineTimer deadline(10000);
        while (owner.findChild<QProcess*>() != nullptr && !deadline.hasExpired()) {
            QTest::qWait(20);
        }
        EXPECT_EQ(owner.findChild<QProcess*>(), nullptr) << "the opener is still running";
        return refused;
    }

    TempFolder programFolder;
    TempFolder bin;
    const QString opened = bin.file(QStringLiteral("opened"));
    ScopedEnvironment path{"PATH", bin.path()};
    ScopedEnvironment out{"HELP_TEST_OUT", opened};
};

TEST_F(HelpTest, DesktopIsAskedForThePageAtTheContextAnchor) {
    UseOpener(0);
    const QUrl address = HelpAddress(programFolder.path(), 7);
    EXPECT_EQ(address.fragment(), QStringLiteral("context-7"));
    EXPECT_EQ(Refused(address), std::nullopt);
    EXPECT_EQ(QUrl(QString::fromUtf8(bin.Read(QStringLiteral("opened")))), address);
}

TEST_F(HelpTest, AnOpenerThatFailsOrIsMissingIsReported) {
    for (const int status : {3, 127}) {
        SCOPED_TRACE(status);
        UseOpener(status);
        const QUrl address = HelpAddress(programFolder.path(), 7);
        EXPECT_EQ(Refused(address), address);
    }
}

// Without a browser the program shows the page itself, at the anchor.
TEST_F(HelpTest, ProgramShowsThePageItselfWhenTheDesktopCannot) {
    UseOpener(3);
    testing::TestProgram test;
    test.program.messages = ShippedCatalogue();
    test.program.programFolder = programFolder.path();
    App app(test.program);
    app.ShowHelp(7);
    HelpWindow* window = nullptr;
    const QDeadlineTimer deadline(10000);
    while (window == nullptr && !deadline.hasExpired()) {
        QTest::qWait(20);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* help = dynamic_cast<HelpWindow*>(widget); help && help->isVisible()) {
                window = help;
            }
        }
    }
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Wendmark Help"));
    EXPECT_TRUE(window->toPlainText().contains(QStringLiteral("Seven")));
    EXPECT_GT(window->verticalScrollBar()->value(), 0) << "scrolled to the anchor";
}

}  // namespace
}  // namespace wendmark
