// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace wendmark {

class MessageCatalogue;

// "--help" and "--version", as every Linux program takes them: the one
// argument alone. They sit beside the program's own switches, none of which
// begins with two dashes.
enum class InformationSwitch { Help, Version };
std::optional<InformationSwitch> InformationSwitchOf(const QStringList& arguments);

// What each prints: the command-line forms, or the version (message 4).
QString InformationText(InformationSwitch which, const MessageCatalogue& messages);

}  // namespace wendmark
