#pragma once
// The simulator's serial line on Qt's event loop: reads the pseudo-terminal's
// master end as bytes arrive, runs the session's clock with a timer, writes
// its answers and tells the window when the machine changed.

#include "machinepty.h"
#include "session.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <functional>

namespace perciva::sim {

class SimLine : public QObject {
    Q_OBJECT
public:
    SimLine(const SessionOptions &options, const MachinePty &pty, QObject *parent = nullptr);

    const MachineModel &model() const { return session_.model(); }

    // Whatever the session prints (tokens, answers, --state).
    std::function<void(const std::vector<std::string> &)> onPrinted;

signals:
    void changed();
    // The line could not be read: the simulator stops reading it.
    void failed();

private:
    void readable();
    void step(SessionOutput &out);

    Session session_;
    int master_;
    QSocketNotifier notifier_;
    QTimer timer_;
    std::uint64_t shownChanges_ = 0;
};

} // namespace perciva::sim
