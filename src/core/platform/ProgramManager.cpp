// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/ProgramManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

#include "core/platform/TextFile.h"

namespace wendmark {
namespace {

// Turns the execute strings of a DDE client into desktop entries in the autostart folder. Execute
// has CommandReader parse the whole string, then hands the commands in order to Run, which picks
// the handler. Open has to succeed before Execute does anything, and CreateGroup has to name the
// StartUp group before AddItem, since each sets a flag that the later step tests. AddItem fills an
// AutostartItem, DesktopEntryText renders it, and the text replaces the file that
// DesktopEntryFileName derives from the name.
struct ParsedCommand {
    QString name;
    QStringList values;
};

// Reads "[Name(value,...)]" commands one after another; nothing when the
// text is not such a list.
class CommandReader {
  public:
    explicit CommandReader(const QString& text) : text_(text) {}

    std::optional<QList<ParsedCommand>> ReadAll() {
        QList<ParsedCommand> commands;
        SkipBlanks();
        while (!AtEnd()) {
            std::optional<ParsedCommand> command = ReadCommand();
            if (!command) {
                return std::nullopt;
            }
            commands.append(*command);
            SkipBlanks();
        }
        return commands;
    }

  private:
    bool AtEnd() const { return at_ >= text_.size(); }
    // Past the end this is the null character, which equals none of the characters that Take is
    // asked for, so Take fails there without a check of its own.
    QChar Peek() const { return AtEnd() ? QChar() : text_.at(at_); }
    bool Take(QChar c) {
        if (Peek() != c) {
            return false;
        }
        ++at_;
        return true;
    }
    void SkipBlanks() {
        while (!AtEnd() && Peek().isSpace()) {
            ++at_;
        }
    }

    // The parentheses may be missing, which leaves the values empty, but "[Name()]" yields one
    // empty value, because ReadValue runs once before the first comma is looked for.
    std::optional<ParsedCommand> ReadCommand() {
        if (!Take(QLatin1Char('['))) {
            return std::nullopt;
        }
        ParsedCommand command;
        while (!AtEnd() && Peek() != QLatin1Char('(') && Peek() != QLatin1Char(']')) {
            command.name += text_.at(at_++);
        }
        command.name = command.name.trimmed();
        if (Take(QLatin1Char('('))) {
            do {
                std::optional<QString> value = ReadValue();
                if (!value) {
                    return std::nullopt;
                }
                command.values.append(*value);
            } while (Take(QLatin1Char(',')));
            if (!Take(QLatin1Char(')'))) {
                return std::nullopt;
            }
        }
        if (!Take(QLatin1Char(']')) || command.name.isEmpty()) {
            return std::nullopt;
        }
        return command;
    }

    std::optional<QString> ReadValue() {
        SkipBlanks();
        QString value;
        if (Take(QLatin1Char('"'))) {
            for (;;) {
                if (AtEnd()) {
                    return std::nullopt;
                }
                const QChar c = text_.at(at_++);
                // A quote followed by another stands for one quote, and Take consumes the second;
                // a quote followed by anything else ends the value. So "say ""hi""" reads as say
                // "hi".
                if (c == QLatin1Char('"') && !Take(QLatin1Char('"'))) {
                    break;
                }
                value += c;
            }
            SkipBlanks();
            return value;
        }
        while (!AtEnd() && Peek() != QLatin1Char(',') && Peek() != QLatin1Char(')')) {
            const QChar c = text_.at(at_++);
            // These characters fail the whole parse; a value that holds one of them, a comma or a
            // closing parenthesis has to come in quotes.
            if (c == QLatin1Char('"') || c == QLatin1Char('(') || c == QLatin1Char('[') ||
                c == QLatin1Char(']')) {
                return std::nullopt;
            }
            value += c;
        }
        return value.trimmed();
    }

    // Not a copy, so the text has to outlive the reader; Execute builds and uses the reader in one
    // expression while its argument is alive.
    const QString& text_;
    qsizetype at_ = 0;
};

bool IsReservedInExec(QChar c) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c) || c.isSpace();
}

// Each character escaped here also counts as reserved, so a backslash appears only in a word that
// ends up in quotes. An empty word is quoted too, or it would vanish from the line. For example,
// a$b becomes "a\$b", and 50% becomes 50%% without quotes.
QString ExecWord(const QString& word) {
    QString quoted;
    bool needsQuotes = word.isEmpty();
    for (const QChar c : word) {
        needsQuotes = needsQuotes || IsReservedInExec(c);
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    quoted.replace(QStringLiteral("%"), QStringLiteral("%%"));
    if (!needsQuotes) {
        return quoted;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// GLib looks the program of an entry up before it turns "%%" back into
// "%", so it finds none whose path holds a "%"; env, as the program, gets
// the path with its "%" restored, as every other word.
QStringList ExecWords(const QStringList& command) {
    if (command.isEmpty() || !command.first().contains(QLatin1Char('%'))) {
        return command;
    }
    return QStringList{QStringLiteral("env")} + command;
}

bool IsStartupGroup(const QString& name) {
    return name.compare(QStringLiteral("StartUp"), Qt::CaseInsensitive) == 0;
}

}  // namespace

ProgramManagerConversation::ProgramManagerConversation(QString autostartFolder)
    : autostartFolder_(std::move(autostartFolder)) {}

bool ProgramManagerConversation::Open(const QString& service, const QString& topic) {
    // DDE names are matched without regard to case.
    open_ = service.compare(QStringLiteral("ProgMan"), Qt::CaseInsensitive) == 0 &&
            topic.compare(QStringLiteral("Progman"), Qt::CaseInsensitive) == 0;
    return open_;
}

void ProgramManagerConversation::SetTimeout(int) {
    // Every request is answered at once.
}

// Parsing comes first, so a string with a syntax error changes nothing. Running stops at the first
// command that fails, and what the earlier ones did stays.
bool ProgramManagerConversation::Execute(const QString& commands) {
    if (!open_) {
        return false;
    }
    const std::optional<QList<ParsedCommand>> parsed = CommandReader(commands).ReadAll();
    if (!parsed || parsed->isEmpty()) {
        return false;
    }
    for (const ParsedCommand& command : *parsed) {
        if (!Run(command.name, command.values)) {
            return false;
        }
    }
    return true;
}

void ProgramManagerConversation::Close() {
    open_ = false;
}

bool ProgramManagerConversation::Run(const QString& name, const QStringList& values) {
    const auto is = [&name](const char* command) {
        return name.compare(QLatin1String(command), Qt::CaseInsensitive) == 0;
    };
    if (is("CreateGroup")) {
        return CreateGroup(values);
    }
    if (is("ShowGroup")) {
        return !values.isEmpty() && IsStartupGroup(values.first()) && startupGroupActive_;
    }
    if (is("ReplaceItem")) {
        // The entry of that name is overwritten by the AddItem that
        // follows; there is nothing to replace when it does not exist yet.
        return startupGroupActive_ && !values.isEmpty() &&
               QFileInfo::exists(autostartFolder_ + QLatin1Char('/') +
                                 DesktopEntryFileName(values.first()));
    }
    if (is("AddItem")) {
        return AddItem(values);
    }
    return false;
}

// mkpath also succeeds on a folder that exists, so the command can be repeated. Another group's
// name clears the flag, and a later AddItem then fails instead of landing in StartUp.
bool ProgramManagerConversation::CreateGroup(const QStringList& values) {
    startupGroupActive_ =
        !values.isEmpty() && IsStartupGroup(values.first()) && QDir().mkpath(autostartFolder_);
    return startupGroupActive_;
}

bool ProgramManagerConversation::AddItem(const QStringList& values) {
    if (!startupGroupActive_ || values.isEmpty()) {
        return false;
    }
    AutostartItem item;
    item.command = QProcess::splitCommand(values.first());
    if (item.command.isEmpty()) {
        return false;
    }
    // Values count by position: 0 is the command line, 1 the name, 6 the working folder. value()
    // gives an empty text past the end, so a short list will do; without a name, /opt/timer.bin is
    // called timer.
    item.name = values.value(1);
    if (item.name.isEmpty()) {
        item.name = QFileInfo(item.command.first()).completeBaseName();
    }
    item.workingFolder = values.value(6);
    const QString path = autostartFolder_ + QLatin1Char('/') + DesktopEntryFileName(item.name);
    return ReplaceFileDurably(path, DesktopEntryText(item).toUtf8());
}

QString AutostartFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString DesktopStringValue(const QString& text) {
    QString value;
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '\\':
                value += QStringLiteral("\\\\");
                break;
            case '\n':
                value += QStringLiteral("\\n");
                break;
            case '\t':
                value += QStringLiteral("\\t");
                break;
            case '\r':
                value += QStringLiteral("\\r");
                break;
            default:
                value += c;
        }
    }
    // Blanks right after the equals sign are not part of a value, so the first is written as \s;
    // the spaces behind it are then no longer leading.
    if (value.startsWith(QLatin1Char(' '))) {
        value.replace(0, 1, QStringLiteral("\\s"));
    }
    return value;
}

// Two layers, which a reader undoes in reverse: Exec quoting for each word, then string escaping
// for the joined line. One backslash thus becomes four: a\b gives "a\\b" and then "a\\\\b".
QString DesktopExecValue(const QStringList& words) {
    QStringList quoted;
    for (const QString& word : words) {
        quoted.append(ExecWord(word));
    }
    return DesktopStringValue(quoted.join(QLatin1Char(' ')));
}

// Each run of other characters becomes one dash and trailing dashes go, so "Timer (2)" gives
// timer-2.desktop. A name with no plain letter or digit gives item.desktop. Names that differ only
// in case or punctuation can share a file, and the later item then replaces the earlier.
QString DesktopEntryFileName(const QString& itemName) {
    QString name;
    for (const QChar c : itemName.toLower()) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (plain) {
            name += c;
        } else if (!name.endsWith(QLatin1Char('-'))) {
            name += QLatin1Char('-');
        }
    }
    while (name.endsWith(QLatin1Char('-'))) {
        name.chop(1);
    }
    return (name.isEmpty() ? QStringLiteral("item") : name) + QStringLiteral(".desktop");
}

// The command must not be empty, which AddItem checks, as its first word is read here. TryExec
// names the program itself even when Exec starts with env, and its percent signs stay single.
QString DesktopEntryText(const AutostartItem& item) {
    QStringList lines = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=") + DesktopStringValue(item.name),
        QStringLiteral("Exec=") + DesktopExecValue(ExecWords(item.command)),
        // A desktop skips the entry once the program is gone.
        QStringLiteral("TryExec=") + DesktopStringValue(item.command.first()),
    };
    if (!item.workingFolder.isEmpty()) {
        lines.append(QStringLiteral("Path=") + DesktopStringValue(item.workingFolder));
    }
    lines.append(QStringLiteral("Terminal=false"));
    lines.append(QStringLiteral("X-GNOME-Autostart-enabled=true"));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace wendmark
