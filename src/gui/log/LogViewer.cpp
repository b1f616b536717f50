// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/log/LogViewer.h"

#include "core/common/Messages.h"
#include "core/log/SessionLog.h"
#include "gui/common/WindowHost.h"
#include "gui/log/Browser.h"
#include "gui/log/LogView.h"

namespace wendmark {

LogView* OpenLogViewer(WindowHost& host, LogView* open) {
    LogView* view = open;
    if (!view) {
        const PickerContext picking = host.picker();
        // Load asks the picker for a log without a purpose of its own: the
        // chosen file is shown, and the configured log stays as it is.
        // Save As offers the CSV first: a copy of the log is the other choice.
        view = new LogView(
            host.logWindows(), host.viewerPlaces(),
            [picking](const QString& shown, auto picked) {
                Browser::Open(picking,
                              PickRequest{PickPurpose::None, QStringLiteral("*.log"), shown, 0},
                              std::move(picked));
            },
            [picking](const QString& shown, auto picked) {
                Browser::Open(picking,
                              PickRequest{PickPurpose::SaveAs, QStringLiteral("*.csv"), shown,
                                          kMsgSaveLogPrompt},
                              std::move(picked));
            });
        QObject::connect(view, &LogView::closed, view, [&host] {
            const MainWindowView* main = host.existingMainWindow();
            if (main == nullptr || !main->IsShown()) {
                host.EndProgram(0);
            }
        });
    }
    view->OpenLog(host.logWindows().openLog().Path());
    return view;
}

}  // namespace wendmark
