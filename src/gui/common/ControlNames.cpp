// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/common/ControlNames.h"

#include <QString>

namespace wendmark {

void ControlName::Apply() const {
    const QString name = QLatin1String(name_);
    if (!indexed_) {
        // The constructor for a single control stores exactly one, so front() is always there.
        controls_.front()->setObjectName(name);
        return;
    }
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        // The form follows the constructor, not the count: an array of one control still gets
        // "(0)".
        controls_[i]->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
    }
}

void ApplyControlNames(std::initializer_list<ControlName> table) {
    for (const ControlName& line : table) {
        line.Apply();
    }
}

}  // namespace wendmark
