#pragma once

#include <QDateTime>

namespace wendmark {

// The one source of the current moment. The program reads the system clock;
// tests hand in a clock they move themselves.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
};

class SystemClock final : public Clock {
  public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

}  // namespace wendmark
