// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QPointer>
#include <QString>

#include <memory>

#include "core/install/DialerHooks.h"
#include "core/install/InstallContext.h"
#include "gui/log/Browser.h"

namespace wendmark {

// The file picker (purpose 7) as the chooser of the dialer's scripts. The
// picker goes away after each confirmation, so when the hooking needs it
// again (bye.cmd to be located, a script that could not be hooked) a new
// one opens where the last one was. The object lives as long as a picker
// of its installation is open.
class BrowserScriptPicker final : public ScriptPicker,
                                  public std::enable_shared_from_this<BrowserScriptPicker> {
  public:
    explicit BrowserScriptPicker(InstallContext context);

    QString Pattern() const override { return pattern_; }
    void SetPattern(const QString& pattern) override { pattern_ = pattern; }
    QString Folder() const override { return folder_; }
    void SetFolder(const QString& folder) override { folder_ = folder; }
    QString FileName() const override { return fileName_; }
    void SetFileName(const QString& text) override { fileName_ = text; }
    void SetPrompt(int message) override { prompt_ = message; }
    void ShowHookConfirmButton() override {}
    void ShowAndRaise() override;
    void Close() override;

    // The picker now open, if any.
    Browser* OpenPicker() const { return browser_; }

  private:
    void Picked(const QString& path);

    InstallContext context_;
    QString pattern_;
    QString folder_;
    QString fileName_;
    int prompt_ = 0;
    QPointer<Browser> browser_;
};

}  // namespace wendmark
