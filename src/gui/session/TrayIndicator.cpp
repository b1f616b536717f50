// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/session/TrayIndicator.h"

#include <QIcon>
#include <QPixmap>

#include "core/common/DataVolume.h"
#include "core/common/Messages.h"
#include "core/session/TickTexts.h"
#include "gui/common/Pictures.h"
#include "gui/platform/SystemTray.h"
#include "gui/session/SessionHost.h"
#include "gui/session/TimerWindow.h"

namespace wendmark {
namespace {

// A link that is down shows the program's icon greyed.
QIcon LinkIcon(bool up) {
    const QIcon icon = ProgramIcon();
    if (up) {
        return icon;
    }
    QIcon greyed;
    for (const int size : {16, 22, 24, 32, 48}) {
        greyed.addPixmap(icon.pixmap(size, QIcon::Disabled));
    }
    return greyed;
}

}  // namespace

TrayIndicator::TrayIndicator(SessionHost& host, TrayService& tray, TimerWindow& timer)
    : host_(host), context_(host.sessionWindows()), tray_(tray), timer_(timer) {
    tray_.SetMenu([this] { return timer_.Commands(); },
                  [this](const QString& entry) { return timer_.CanRun(entry); },
                  [this](const QString& entry) { timer_.RunCommand(entry); });
    tray_.OnClick([this] { ToggleWatch(); });
    tray_.Show(LinkIcon(false));
    progressTip_ = context_.TimerWindowTitle();
    tray_.SetToolTip(progressTip_);
}

void TrayIndicator::ShowLink(bool up) {
    tray_.SetIcon(LinkIcon(up));
}

void TrayIndicator::ShowProgress(const QString& elapsed, const QString& charge,
                                 const std::optional<DataVolume>& volume) {
    QString tip = context_.TimerWindowTitle() + QLatin1Char('\n') + elapsed;
    // The meter's running text (".15") is the charge as the log would
    // price it; the user reads it as the watch shows it ("0.15").
    if (!charge.isEmpty()) {
        tip += QLatin1Char('\n') + ChargeAmountText(charge).trimmed() + QLatin1Char(' ') +
               context_.settings.CurrencyName;
    }
    if (volume) {
        tip += QLatin1Char('\n') + VolumeText(context_.messages, *volume);
    }
    progressTip_ = tip;
    ShowAllowance(allowance_);
}

void TrayIndicator::ShowAllowance(const QString& text) {
    allowance_ = text;
    tray_.SetToolTip(allowance_.isEmpty() ? progressTip_
                                          : progressTip_ + QLatin1Char('\n') + allowance_);
}

void TrayIndicator::Notify(const QString& title, const QString& text) {
    tray_.Notify(title, text);
}

// As the timer window's own show-or-hide entry, so its list stays right.
void TrayIndicator::ToggleWatch() {
    const MessageCatalogue& m = context_.messages;
    const QStringList commands = timer_.Commands();
    for (const int toggle : {kMsgHideWatch, kMsgShowWatch}) {
        if (commands.contains(m[toggle])) {
            timer_.RunCommand(m[toggle]);
            return;
        }
    }
}

}  // namespace wendmark
