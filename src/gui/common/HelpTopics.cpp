// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/common/HelpTopics.h"

#include <QVariant>
#include <QWidget>

namespace wendmark {
namespace {

// Stores a help topic as a dynamic property on the widget and finds it again by climbing its
// parents.
constexpr char kHelpTopicProperty[] = "helpTopic";

}  // namespace

void SetHelpTopic(QWidget& widget, int topic) {
    widget.setProperty(kHelpTopicProperty, topic);
}

int HelpTopicOf(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant topic = widget->property(kHelpTopicProperty);
        // A topic set to 0 is valid too and ends the climb.
        if (topic.isValid()) {
            return topic.toInt();
        }
    }
    return 0;
}

}  // namespace wendmark
