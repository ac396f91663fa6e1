#include "jobwriter.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <atomic>
#include <thread>

namespace perciva::machine {

JobWriter::Written JobWriter::write(const std::function<std::optional<std::string_view>()> &next)
{
    Written written;
    std::atomic<bool> done{false};
    QEventLoop wait;
    std::thread writer([&] {
        try {
            while (const std::optional<std::string_view> piece = next()) {
                written.before += written.lastSize;
                written.lastSize = (long long)(piece->size());
                written.last = pump(line_, *piece, written.received, waits_);
                if (written.last.taken < written.lastSize)
                    break;
            }
        } catch (...) {
            written.failure = std::current_exception();
        }
        done = true;
        QMetaObject::invokeMethod(&wait, [&wait] { wait.quit(); }, Qt::QueuedConnection);
    });
    // Until the writer is done, whatever else ends event loops meanwhile.
    while (!done)
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    writer.join();
    // The input that waited is taken at the next turn: wake the loop, which
    // would otherwise wait for more input before it looks at it.
    QAbstractEventDispatcher::instance()->wakeUp();
    return written;
}

} // namespace perciva::machine
