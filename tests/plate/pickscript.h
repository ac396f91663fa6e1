#pragma once
// What a user does while a pick waits, as a list of actions. Each action runs
// from the event loop of the innermost wait, in a pass of its own: the first
// when the pick's start message is shown, each next one when the previous
// has finished, or, when an action starts a pick of its own (PICK clicked
// during a wait), as soon as that pick shows its start message.

#include "fixture.h"

#include <QCursor>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <functional>

namespace perciva::testing {

class PickScript {
public:
    explicit PickScript(Program &p) : p_(p)
    {
        p_.dialogs.onMessage = [this](const QString &) { post(); };
    }

    PickScript &then(std::function<void()> action)
    {
        actions_.push_back(std::move(action));
        return *this;
    }

    // Put the pointer on the plate point (x, y) millimetres from the work
    // area's corner, then press it there.
    PickScript &pressAt(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        return then([this, x, y, button] {
            pointAt(x, y);
            press(button);
        });
    }
    PickScript &moveTo(int x, int y)
    {
        return then([this, x, y] { pointAt(x, y); });
    }
    // The same with the pointer `pixel` screen pixels from the work area's
    // top-left corner (negative: left of or above it).
    PickScript &pressAtPixel(QPoint pixel)
    {
        return then([this, pixel] {
            pointAtPixel(pixel);
            press();
        });
    }
    PickScript &moveToPixel(QPoint pixel)
    {
        return then([this, pixel] { pointAtPixel(pixel); });
    }

    void pointAt(int x, int y) { pointAtPixel(QPoint(2 * x, 2 * y)); }
    void pointAtPixel(QPoint pixel) { QCursor::setPos(p_.f.Shape1->mapToGlobal(pixel)); }
    // A press where the pointer is, delivered to the work area.
    void press(Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(p_.f.Shape1, button, {}, p_.f.Shape1->mapFromGlobal(QCursor::pos()));
        QTest::mouseRelease(p_.f.Shape1, button, {}, p_.f.Shape1->mapFromGlobal(QCursor::pos()));
    }

    // A press where the pointer is, delivered by the window like a real one:
    // it reaches whatever takes presses there.
    void pressThroughTheWindow()
    {
        QWindow *window = p_.form.windowHandle();
        const QPoint inWindow = window->mapFromGlobal(QCursor::pos());
        QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow);
    }

    bool finished() const { return actions_.empty() && !posted_; }

private:
    void post()
    {
        if (posted_ || actions_.empty())
            return;
        posted_ = true;
        QTimer::singleShot(0, &context_, [this] {
            posted_ = false;
            std::function<void()> action = std::move(actions_.front());
            actions_.pop_front();
            action();
            post();
        });
    }

    Program &p_;
    QObject context_;
    std::deque<std::function<void()>> actions_;
    bool posted_ = false;
};

} // namespace perciva::testing
