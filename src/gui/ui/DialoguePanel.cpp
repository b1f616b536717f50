// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/ui/DialoguePanel.h"

#include <QPainter>

#include "core/common/Twips.h"
#include "gui/common/ControlNames.h"
#include "gui/common/Pictures.h"
#include "gui/common/Style.h"
#include "gui/ui/AboutPanel.h"

namespace wendmark {
namespace {

// Paints a framed area with a drop shadow, a title picture and a red-edged inner field, and keeps
// the title text in a label laid over the picture. Label, painting and hosted panels take their
// places from the same two fixed rectangles, so a change to either moves them together. The frame
// starts hidden, and its owner sets the title and shows it.
const QRect& InnerArea() {
    static const QRect area = Twips(105, 270, 5085, 3570);
    return area;
}

const QRect& TitlePictureArea() {
    static const QRect area = Twips(105, 30, 5085, 225);
    return area;
}

constexpr int kShadow = 4;

}  // namespace

DialoguePanel::DialoguePanel(QWidget* parent) : QWidget(parent), titleStrip_(new QLabel(this)) {
    setGeometry(Twips(0, 0, 5445, 4125));
    titleStrip_->setAlignment(Qt::AlignCenter);
    titleStrip_->setFont(PointFont(8.25, true));
    SetTextColour(*titleStrip_, Qt::white);
    // The strip spans the inner area and sits on the title picture, centred
    // on it and lifted by two pixels.
    const int height = titleStrip_->fontMetrics().height();
    const QRect picture = TitlePictureArea();
    titleStrip_->setGeometry(InnerArea().left(), picture.center().y() - height / 2 - 2,
                             InnerArea().width(), height);
    ApplyControlNames({{this, "Dialogue_Frame"}, {titleStrip_, "Label49"}});
    hide();
}

void DialoguePanel::SetTitle(const QString& title) {
    titleStrip_->setText(title);
}

QString DialoguePanel::title() const {
    return titleStrip_->text();
}

void DialoguePanel::PlacePanel(QWidget* panel) const {
    // Every panel is centred as the widest one, the About panel, would be.
    const int aboutWidth = TwipsToPixels(AboutPanel::kWidthTwips);
    const QRect inner = InnerArea();
    // The left edge comes from the About panel's width, not from the width of the panel passed in,
    // so a narrower panel does not shift. The coordinates are relative to this frame, so the panel
    // must already be its child.
    panel->move(inner.left() + (inner.width() - aboutWidth) / 2, inner.top() + 2);
}

void DialoguePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The body stops four pixels short on the right and at the bottom. The shadow is filled first,
    // so only that strip of it remains visible.
    const QRect body = rect().adjusted(0, 0, -kShadow, -kShadow);
    painter.fillRect(body.translated(kShadow, kShadow), colours::kDarkGrey);
    painter.fillRect(body, colours::kLightGrey);
    painter.setPen(Qt::black);
    painter.drawRect(body.adjusted(0, 0, -1, -1));
    painter.drawImage(TitlePictureArea().topLeft(), TitlePicture(TitlePictureArea().size()));
    painter.setPen(QPen(colours::kDarkRed, 2));
    painter.drawRect(InnerArea().adjusted(-1, -1, 0, 0));
}

}  // namespace wendmark
