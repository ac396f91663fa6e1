#include "ahead.h"

#include <utility>

namespace perciva {

Ahead::Ahead(QObject *parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, &Ahead::turn);
}

void Ahead::add(std::function<void()> step)
{
    steps_.push_back(std::move(step));
    if (!timer_.isActive())
        arm();
}

void Ahead::arm()
{
    armed_.start();
    timer_.start();
}

void Ahead::turn()
{
    if (steps_.empty())
        return;
    // Late: something else held the event loop just now.
    if (armed_.elapsed() > kLateMs && waits_ < kMostWaits) {
        ++waits_;
        arm();
        return;
    }
    waits_ = 0;
    std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    try {
        step();
    } catch (...) {
        // Done again, and reported, where it is needed.
    }
    if (!steps_.empty())
        arm();
}

} // namespace perciva
