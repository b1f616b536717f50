// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QStringList>

#include "core/platform/MessageBoxes.h"

namespace wendmark {

// Answers every box with its first button and keeps the texts it showed.
class RecordingBoxes final : public MessageBoxes {
  public:
    MessageAnswer Show(const QString& text, const QString&, MessageIcon, MessageButtons) override {
        shown.append(text);
        return MessageAnswer::Ok;
    }
    QStringList shown;
};

}  // namespace wendmark
