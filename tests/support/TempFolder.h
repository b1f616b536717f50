// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

// A scratch folder for one test, removed afterwards.
class TempFolder {
  public:
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

    // Opening write-only empties a file that is already there, so each call replaces the whole
    // content. `out` closes on return, which puts the bytes in the file before the caller goes on.
    void Write(const QString& name, const QByteArray& bytes) const {
        QFile out(file(name));
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
    }
    QByteArray Read(const QString& name) const {
        QFile in(file(name));
        // Not opened as text, so "\r\n" comes back as two bytes.
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }

  private:
    QTemporaryDir dir_;
};
