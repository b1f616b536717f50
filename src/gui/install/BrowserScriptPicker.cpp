// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/install/BrowserScriptPicker.h"

#include "gui/log/Browser.h"

namespace wendmark {

BrowserScriptPicker::BrowserScriptPicker(InstallContext context) : context_(context) {}

void BrowserScriptPicker::ShowAndRaise() {
    // A picker that is confirming is already hidden and about to go.
    if (browser_ && browser_->isVisible()) {
        browser_->raise();
        return;
    }
    // The picker opens in the folder of its path; in the bye phase that
    // is the folder searched for bye.cmd.
    const bool bye = pattern_.compare(kByeScriptPattern, Qt::CaseInsensitive) == 0;
    const QString start = bye && !fileName_.endsWith(kByeScriptPattern, Qt::CaseInsensitive)
                              ? folder_ + QLatin1Char('/') + kByeScriptPattern
                              : fileName_;
    const std::shared_ptr<BrowserScriptPicker> self = shared_from_this();
    browser_ = Browser::Open(PickerContext{context_.messages, context_.programFolder},
                             PickRequest{PickPurpose::DialerScript, pattern_, start, prompt_},
                             [self](const QString& path) { self->Picked(path); });
}

void BrowserScriptPicker::Close() {
    if (browser_ && browser_->isVisible()) {
        browser_->close();
    }
}

void BrowserScriptPicker::Picked(const QString& path) {
    fileName_ = path;
    if (browser_) {
        folder_ = browser_->folder();
    }
    HookDialerScript(context_, *this);
}

}  // namespace wendmark
