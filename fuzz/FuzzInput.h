// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/common/MessageCatalogue.h"
#include "core/platform/LocaleFormats.h"

// Every target reads its input from memory through the same functions the
// program runs on a file's content, so a campaign of millions of runs takes
// minutes, not hours.

inline QByteArray FuzzBytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The catalogue that ships with the program: the readers look for its words.
inline const wendmark::MessageCatalogue& ShippedMessages() {
    static const wendmark::MessageCatalogue messages =
        wendmark::LoadMessageCatalogue(QStringLiteral(WENDMARK_FUZZ_CATALOGUE)).catalogue;
    return messages;
}

// Locales whose date formats differ in order, separators, month names,
// scripts and digits; the first byte of an input picks one. Built once, as
// the program builds its one set of formats.
inline const wendmark::LocaleFormats& FuzzFormats(std::uint8_t pick) {
    static const std::array<wendmark::LocaleFormats, 8> formats = {
        wendmark::LocaleFormats(QLocale(QStringLiteral("C"))),
        wendmark::LocaleFormats(QLocale(QStringLiteral("en_US"))),
        wendmark::LocaleFormats(QLocale(QStringLiteral("en_GB"))),
        wendmark::LocaleFormats(QLocale(QStringLiteral("de_DE"))),
        wendmark::LocaleFormats(QLocale(QStringLiteral("fr_FR"))),
        wendmark::LocaleFormats(QLocale(QStringLiteral("ru_RU"))),
        wendmark::LocaleFormats(QLocale(QStringLiteral("ja_JP"))),
        wendmark::LocaleFormats(QLocale(QStringLiteral("ar_EG")))};
    return formats[pick % formats.size()];
}
