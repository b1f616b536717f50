#pragma once

#include <QLocalServer>
#include <QString>

// Whoever runs a registry usually asks the others too.
#include "platform/RegistryClient.h"

namespace wendmark {

// This process's entry in the window registry: a local socket in the
// runtime folder through which other processes of the same user list our
// visible top-level windows and deliver keys to them (the protocol is in
// RegistryProtocol.h). Keys are posted to the window and answered from the
// event queue behind them, so a key that opens a modal box or ends the
// process is still answered, or seen as delivered, in order.
class WindowRegistry final {
  public:
    // program: "wendmark" for the program itself, another name for helpers
    // that only show windows.
    explicit WindowRegistry(QString program);
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // Starts listening; false, with a warning on stderr, when the runtime
    // folder is refused or the socket cannot be made. Needs a QApplication.
    bool Start();
    // The socket's absolute path; empty until started.
    QString SocketPath() const;

  private:
    void AcceptConnections();

    QString program_;
    QLocalServer server_;
};

}  // namespace wendmark
