// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

class QWidget;

namespace wendmark {

// Every window and control carries the number of its topic in the help,
// which F1 opens for the control that has the focus.
void SetHelpTopic(QWidget& widget, int topic);
// The topic of the widget or of the nearest parent that has one; 0 if none.
int HelpTopicOf(const QWidget* widget);

}  // namespace wendmark
