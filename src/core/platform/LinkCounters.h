// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace wendmark {

// What a link's byte counters said at one moment. The index tells a link
// apart from one made again under the same name, whose counters start
// again from 0.
struct LinkReading {
    quint64 received = 0;
    quint64 sent = 0;
    int index = 0;
};

// The byte counters of the system's network links.
class LinkCounters {
  public:
    virtual ~LinkCounters() = default;
    // The counters of the named link now; nothing when they cannot be read
    // (no such link, a name that is not a link's).
    virtual std::optional<LinkReading> Read(const QString& interfaceName) const = 0;
};

// The counters of a run that reads none (a console command, a test).
class NoLinkCounters final : public LinkCounters {
  public:
    std::optional<LinkReading> Read(const QString&) const override { return std::nullopt; }
};

// Linux's counters, from /sys/class/net/IF/statistics (root: another folder
// laid out the same way).
class KernelLinkCounters final : public LinkCounters {
  public:
    explicit KernelLinkCounters(QString root = QStringLiteral("/sys/class/net"));
    std::optional<LinkReading> Read(const QString& interfaceName) const override;

  private:
    QString root_;
};

// True for a name that can be a network interface's: 1 to 15 characters,
// none of them a blank, "/" or ":", and neither "." nor "..".
bool IsInterfaceName(const QString& name);

// A count in plain decimal digits (no sign, no blank, at most 20 digits,
// within 64 bits); nothing for any other text.
std::optional<quint64> DecimalCount(QStringView text);

// A counter file's text: decimal digits and an optional line end.
std::optional<quint64> CounterValue(const QByteArray& text);

}  // namespace wendmark
