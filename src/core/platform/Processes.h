#pragma once

#include <QString>
#include <QStringList>

namespace wendmark {

// Starts a program with its arguments as a process of its own that outlives
// this one. No shell sees the arguments. False when it cannot be started.
bool StartProgram(const QString& program, const QStringList& arguments,
                  const QString& workingFolder = {});

}  // namespace wendmark
