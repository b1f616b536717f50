// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/MessageBoxes.h"

#include <QFileInfo>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"

namespace wendmark {

// Guards a file against being overwritten unasked: a path where nothing exists passes without a
// box, and otherwise only Yes permits it, so the Ok of SilentBoxes refuses.
bool MayReplaceFile(MessageBoxes& boxes, const MessageCatalogue& messages, const QString& path) {
    return !QFileInfo::exists(path) ||
           boxes.Show(path + QLatin1Char(' ') + messages[kMsgReplaceFile],
                      messages[kMsgProgramName], MessageIcon::Question,
                      MessageButtons::YesNo) == MessageAnswer::Yes;
}

}  // namespace wendmark
