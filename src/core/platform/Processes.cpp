#include "platform/Processes.h"

#include <QProcess>

namespace wendmark {

bool StartProgram(const QString& program, const QStringList& arguments,
                  const QString& workingFolder) {
    return QProcess::startDetached(program, arguments, workingFolder);
}

}  // namespace wendmark
