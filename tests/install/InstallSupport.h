// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/common/Messages.h"
#include "core/common/Program.h"
#include "core/install/DialerHooks.h"
#include "core/install/InstallContext.h"
#include "core/platform/Cp1252.h"
#include "core/platform/WindowLookup.h"
#include "support/QtPrinters.h"
#include "support/RecordingBoxes.h"
#include "support/TempFolder.h"
#include "support/TestServices.h"

namespace wendmark::testing {

// The picker as the hooking sees it: its fields, and whether it is open.
class FakePicker final : public ScriptPicker {
  public:
    QString Pattern() const override { return pattern; }
    void SetPattern(const QString& value) override { pattern = value; }
    QString Folder() const override { return folder; }
    void SetFolder(const QString& value) override { folder = value; }
    QString FileName() const override { return fileName; }
    void SetFileName(const QString& value) override { fileName = value; }
    void SetPrompt(int message) override { prompt = message; }
    void ShowHookConfirmButton() override { confirmShown = true; }
    void ShowAndRaise() override { open = true; }
    void Close() override { open = false; }

    // What the picker's confirmation does for this purpose.
    void Confirm(const Program& program, const QString& executable) {
        confirmShown = false;
        HookDialerScript(InstallContextOf(program), *this, executable);
    }

    QString pattern, folder, fileName;
    int prompt = 0;
    bool confirmShown = false;
    bool open = false;
};

class FakeWindows final : public WindowLookup {
  public:
    bool WindowExists(const QString& title) override { return titles.contains(title); }
    bool SendKeys(const QString&, const QStringList&) override { return false; }
    bool AnotherInstanceRunning() override { return false; }
    QSet<QString> titles;
};

// A program folder with its settings file, and the texts the installation
// shows.
struct InstallProgram {
    InstallProgram() {
        program.messages.Set(kMsgProgramName, QStringLiteral("Wendmark"));
        program.messages.Set(kMsgTimer, QStringLiteral("Timer"));
        program.messages.Set(kMsgFindByeScript, QStringLiteral("Please find bye.cmd"));
        program.messages.Set(kMsgChooseLogIn, QStringLiteral("Choose login.cmd"));
        program.messages.Set(kMsgTimerNotStarted,
                             QStringLiteral("The timer could not be started:"));
        program.messages.Set(kMsgHookPathHasLineBreak, QStringLiteral("holds a line break"));
        program.messages.Set(kMsgScriptKeptBackupFailed,
                             QStringLiteral("was left as it was, because its backup copy"));
        program.programFolder = folder.path();
        program.settings.SettingsFilePath = folder.file(QStringLiteral("wendmark.cfg"));
    }
    QString Executable() const { return folder.file(QStringLiteral("wendmark")); }
    HookCommand Command() const {
        return HookCommand{Executable(), program.settings.SettingsFilePath};
    }

    TempFolder folder;
    TestServices services;
    RecordingBoxes boxes;
    FakeWindows windows;
    Program program{{services.clock, services.formats, boxes, windows, services.sounds,
                     services.links, services.counters}};
};

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A line as a script of plain ASCII takes it, and as the dialer reads it
// back: in Windows-1252 while every character fits ("/home/zo\xEB"), as
// the program writes its text files, and in UTF-8 otherwise.
inline QByteArray AsciiScriptBytes(const QString& line) {
    return EncodeText(line);
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A string value read by the Desktop Entry rules: its escapes undone.
// Nothing when it holds an escape the rules do not know.
inline std::optional<QString> ReadDesktopString(const QString& value) {
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const QChar next = value[++i];
        const QString known = QStringLiteral("snrt\\");
        const QString meant = QStringLiteral(" \n\r\t\\");
        if (!known.contains(next)) {
            return std::nullopt;
        }
        text += meant[known.indexOf(next)];
    }
    return text;
}

// An Exec value read by the Desktop Entry rules: the string escapes, then "%%"
// for "%", then words split at blanks, with double-quoted words in which a
// backslash takes the next '"', '`', '$' or '\' literally. Nothing when the
// value breaks a rule (an unquoted reserved character, a field code, an
// open quote).
inline std::optional<QStringList> ReadDesktopExec(const QString& value) {
    const std::optional<QString> unescaped = ReadDesktopString(value);
    if (!unescaped) {
        return std::nullopt;
    }
    const QString& text = *unescaped;
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    const QString reserved = QStringLiteral("\"'\\><~|&;$*?#()`");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('%')) {
            if (i + 1 == text.size() || text[i + 1] != QLatin1Char('%')) {
                return std::nullopt;
            }
            ++i;
            word += c;
            inWord = true;
        } else if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < text.size() &&
                       QStringLiteral("\"`$\\").contains(text[i + 1])) {
                word += text[++i];
            } else if (QStringLiteral("\"`$\\").contains(c)) {
                return std::nullopt;
            } else {
                word += c;
            }
        } else if (c == QLatin1Char(' ')) {
            if (inWord) {
                words.append(word);
            }
            word.clear();
            inWord = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inWord = true;
        } else if (reserved.contains(c) || c.isSpace()) {
            return std::nullopt;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    if (inWord) {
        words.append(word);
    }
    return words;
}

inline QString EntryValue(const QString& entry, const QString& key) {
    for (const QString& line : entry.split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char('='))) {
            return line.mid(key.size() + 1);
        }
    }
    return {};
}

}  // namespace wendmark::testing
