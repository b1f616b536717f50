// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/install/InstallMessage.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/common/Twips.h"
#include "gui/common/Style.h"

namespace wendmark {
namespace {

// Shows one text with an OK button in a frameless window of fixed size. The constructor lays the
// window out, and the ShowInstallMessage method fills in the texts, centres the window and brings
// it to the front. The free function does both steps and returns without waiting for the user.
const QColor kMessageGrey(224, 224, 224);
constexpr int kWidthTwips = 4080;
constexpr int kHeightTwips = 3030;

}  // namespace

InstallMessage::InstallMessage(const MessageCatalogue& messages)
    : QFrame(nullptr, Qt::Window | Qt::FramelessWindowHint),
      messages_(messages),
      label_(new QLabel(this)),
      ok_(new QPushButton(this)) {
    setObjectName(QStringLiteral("InstallMessage"));
    // Closing destroys the window, and the OK button closes it, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(messages[kMsgProgramName]);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
    SetColours(*this, kMessageGrey, Qt::black);

    label_->setObjectName(QStringLiteral("MessageLabel"));
    label_->setGeometry(Twips(240, 330, 3540, 2520));
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetColours(*label_, kMessageGrey, Qt::black);
    ok_->setObjectName(QStringLiteral("OkButton"));
    ok_->setGeometry(Twips(1680, 2610, 750, 330));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QWidget::close);
}

void InstallMessage::ShowInstallMessage(const QString& text) {
    label_->setText(text);
    ok_->setText(messages_[kMsgInstallOk]);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The screen's own origin counts: on a screen starting at 1920 and 1920 wide, a window 272
        // wide goes to 1920 + 824 = 2744.
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }
    show();
    raise();
    activateWindow();
    ok_->setFocus();
}

// The window deletes itself on closing, so a caller must not delete the pointer afterwards or use
// it without a guard such as QPointer.
InstallMessage* ShowInstallMessage(const MessageCatalogue& messages, const QString& text) {
    auto* window = new InstallMessage(messages);
    window->ShowInstallMessage(text);
    return window;
}

}  // namespace wendmark
