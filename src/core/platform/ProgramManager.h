// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

namespace wendmark {

// A DDE client conversation that sends execute requests to a server.
class DdeConversation {
  public:
    virtual ~DdeConversation() = default;
    [[nodiscard]] virtual bool Open(const QString& service, const QString& topic) = 0;
    virtual void SetTimeout(int milliseconds) = 0;
    // One execute string: one or more commands "[Name(value,value)]".
    [[nodiscard]] virtual bool Execute(const QString& commands) = 0;
    virtual void Close() = 0;
};

// Program Manager's side of the conversation on a Linux desktop. Its
// StartUp group is the XDG autostart folder; an item of that group is a
// desktop entry there, named after the item ("Wendmark Timer" is
// wendmark-timer.desktop), so adding an item of the same name again
// replaces the entry rather than adding a second one. Values are read as
// the command side writes them: enclosed in double quotes, with each double
// quote inside doubled, or plain and trimmed. An item's command line holds
// words as QProcess::splitCommand reads them. Other groups do not exist
// here: commands for them fail.
class ProgramManagerConversation final : public DdeConversation {
  public:
    explicit ProgramManagerConversation(QString autostartFolder);
    [[nodiscard]] bool Open(const QString& service, const QString& topic) override;
    void SetTimeout(int milliseconds) override;
    [[nodiscard]] bool Execute(const QString& commands) override;
    void Close() override;

  private:
    [[nodiscard]] bool Run(const QString& name, const QStringList& values);
    [[nodiscard]] bool CreateGroup(const QStringList& values);
    [[nodiscard]] bool AddItem(const QStringList& values);

    QString autostartFolder_;
    bool open_ = false;
    bool startupGroupActive_ = false;
};

// $XDG_CONFIG_HOME/autostart, or ~/.config/autostart.
QString AutostartFolder();

// The parts of a desktop entry's Exec key for the words, quoted by the
// Desktop Entry rules: a word with a reserved character in double quotes,
// with '"', '`', '$' and '\' escaped by a backslash inside them, '%' as
// "%%", and the whole value escaped as a string value ("\\", "\n", ...).
QString DesktopExecValue(const QStringList& words);
// A string value of a desktop entry.
QString DesktopStringValue(const QString& text);

// The file name of an item's entry: "Wendmark Timer" is
// "wendmark-timer.desktop".
QString DesktopEntryFileName(const QString& itemName);

struct AutostartItem {
    QString name;
    QStringList command;  // the program and its arguments
    QString workingFolder;
};
QString DesktopEntryText(const AutostartItem& item);

}  // namespace wendmark
