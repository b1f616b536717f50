// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/ui/AboutPanel.h"

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/common/Twips.h"
#include "gui/common/HelpTopics.h"
#include "gui/common/Pictures.h"
#include "gui/common/Style.h"

namespace wendmark {

// Lays out a fixed panel of centred text lines under the program's icon, with one button to close
// it. The constructor places empty labels, and AssignTexts fills them from the catalogue, so it
// has to run before the panel is of use and can run again for other texts. The panel does not
// close itself: the button's click is passed on as closeRequested, and the receiver decides what
// follows.
AboutPanel::AboutPanel(QWidget* parent)
    : QWidget(parent), icon_(new QLabel(this)), closeButton_(new QPushButton(this)) {
    setObjectName(QStringLiteral("AboutBox"));
    resize(Twips(0, 0, kWidthTwips, 3495).size());
    SetColours(*this, colours::kLightYellow, Qt::black);
    SetHelpTopic(*this, 562);

    icon_->setObjectName(QStringLiteral("AboutIcon"));
    icon_->setGeometry(Twips(120, 120, 480, 480));
    // The picture is made to the label's width, so the geometry has to be set first.
    icon_->setPixmap(QPixmap::fromImage(ProgramIconImage(icon_->width())));

    const QFont text = PointFont(8.25);
    name_ = MakeLine("AboutName", Twips(0, 300, kWidthTwips, 360), PointFont(9.75, true),
                     colours::kRed);
    version_ = MakeLine("AboutVersion", Twips(0, 720, kWidthTwips, 270), text, Qt::black);
    // The sides match: 600 on the left, and 600 + 3825 = 4425 leaves 600 of kWidthTwips on the
    // right.
    purpose_ = MakeLine("AboutPurpose", Twips(600, 1140, 3825, 495), text, Qt::black);
    dialers_ = MakeLine("AboutDialers", Twips(600, 1740, 3825, 495), text, Qt::black);
    copyright_ = MakeLine("AboutCopyright", Twips(0, 2370, kWidthTwips, 270), text, Qt::black);

    closeButton_->setObjectName(QStringLiteral("AboutClose"));
    closeButton_->setGeometry(Twips(3810, 2985, 1095, 375));
    connect(closeButton_, &QPushButton::clicked, this, &AboutPanel::closeRequested);
    // Hidden explicitly, or Qt would show it together with its parent.
    hide();
}

// The label belongs to the panel as its Qt parent, so nothing deletes the plain pointers kept in
// the members.
QLabel* AboutPanel::MakeLine(const char* name, QRect place, const QFont& font,
                             const QColor& colour) {
    auto* line = new QLabel(this);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(place);
    line->setFont(font);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    SetTextColour(*line, colour);
    return line;
}

void AboutPanel::AssignTexts(const MessageCatalogue& messages) {
    name_->setText(messages[kMsgProgramName]);
    version_->setText(messages[kMsgVersion]);
    purpose_->setText(messages[kMsgPurposeLine]);
    dialers_->setText(messages[kMsgDialersLine]);
    copyright_->setText(messages[kMsgCopyright]);
    closeButton_->setText(messages[kMsgClose]);
}

}  // namespace wendmark
