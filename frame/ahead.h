#pragma once
// Work done ahead of need while the pupil looks at the window: what makes a
// tab's or a dialog's first show slow (fonts, icons, the style's pictures),
// a small step at a time.
//
// Each step runs at a timer's turn of the event loop, never with the posted
// events: Qt delivers the events posted while it delivers posted events in
// the same pass, with no turn between. A step whose turn comes late (the
// window was busy with its own work, a paint or a click) waits a turn more,
// kMostWaits turns at most, so that the two never make one long wait.
//
// Once the last step has run, what the steps leave behind that no first show
// needs is given back to the system: what stays is what a later first show
// uses (the code and the fonts touched, the icons kept), not the pictures
// drawn off the screen and dropped.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

namespace perciva {

class Ahead : public QObject {
    Q_OBJECT
public:
    explicit Ahead(QObject *parent = nullptr);

    // `step` runs after every step added before it. A step may add steps. A
    // step that throws is given up: it is only done ahead, and what it did
    // is done again when needed.
    void add(std::function<void()> step);

    // Steps not run yet.
    std::size_t pending() const { return steps_.size(); }

    // Adds steps that draw each hidden tab of every tab widget inside
    // `window` once off the screen, as its first show would, a few controls
    // at a step.
    void drawHiddenTabs(QWidget *window);

    // How late a turn may come and still run a step, and how many turns a
    // step waits at most.
    static constexpr int kLateMs = 15;
    static constexpr int kMostWaits = 3;

signals:
    // The last step added so far has run and its memory is given back. (A
    // benchmark watches for it: the program has settled.)
    void caughtUp();

private:
    void arm();
    void turn();
    void drawAhead(QWidget *page, QWidget *control);

    std::deque<std::function<void()>> steps_;
    QTimer timer_;
    QElapsedTimer armed_;
    int waits_ = 0;
};

} // namespace perciva
