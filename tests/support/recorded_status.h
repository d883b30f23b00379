#pragma once

#include <QStringList>

#include "status_messages.h"

namespace morven::test {

// A status-message service that records what the screens tell; installed
// for its lifetime, the previous service back afterwards.
class RecordedStatus : public StatusMessages {
  public:
    RecordedStatus() : previous_(StatusMessages::install(this)) {}
    ~RecordedStatus() override { StatusMessages::install(previous_); }
    RecordedStatus(const RecordedStatus&) = delete;
    RecordedStatus& operator=(const RecordedStatus&) = delete;

    void show(QWidget*, const QString& text) override { texts << text; }

    QStringList texts;

  private:
    StatusMessages* previous_;
};

}  // namespace morven::test
