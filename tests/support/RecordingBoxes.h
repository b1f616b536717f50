// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/platform/MessageBoxes.h"

namespace wendmark {

struct ShownBox {
    QString text;
    QString title;
    MessageIcon icon;
};

// Answers every box with its first button and keeps what it showed.
class RecordingBoxes final : public MessageBoxes {
  public:
    MessageAnswer Show(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons) override {
        shown.append(ShownBox{text, title, icon});
        return MessageAnswer::Ok;
    }
    // The texts alone, in the order shown.
    QStringList Texts() const {
        QStringList texts;
        for (const ShownBox& box : shown) {
            texts.append(box.text);
        }
        return texts;
    }
    QList<ShownBox> shown;
};

}  // namespace wendmark
