// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QObject>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace wendmark {

// One line of a window's table of control names: a control and the name by
// which tests and wendmark-ctl find it, or a row of controls that share a
// name and are told apart by their index: "Name(0)", "Name(1)" and so on.
class ControlName {
  public:
    ControlName(QObject* control, const char* name) : controls_{control}, name_(name) {}
    template <typename Control, std::size_t N>
    ControlName(const std::array<Control*, N>& controls, const char* name)
        : controls_(controls.begin(), controls.end()), name_(name), indexed_(true) {}

    void Apply() const;

  private:
    std::vector<QObject*> controls_;
    const char* name_;
    bool indexed_ = false;
};

// Gives every control of a window its objectName. A window calls it once,
// when it is built, with its one table, so the names that other processes
// rely on stay in one place while the members say what each control is.
void ApplyControlNames(std::initializer_list<ControlName> table);

}  // namespace wendmark
