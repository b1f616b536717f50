// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QString>

namespace wendmark {

class LocaleFormats;
class MessageCatalogue;

// A log of years as the program writes it (Windows-1252 where the dates
// fit it, else UTF-8): a session a day or so,
// every third one titled, every fifth commented, each with its charges.
// With the C locale's dates a session takes about 240 bytes, so 1,000,000
// sessions make the 239 MB log of a heavy user's ten years.
QByteArray LogOfSessions(int sessions, const MessageCatalogue& messages,
                         const LocaleFormats& formats);

// The catalogue that the program ships, from the source tree.
MessageCatalogue ShippedCatalogue();

}  // namespace wendmark
