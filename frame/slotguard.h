#pragma once
// Errors raised by a handler must not cross Qt's own code: a handler runs from
// a slot, often nested inside a write of ours (setText emits textChanged, whose
// slot runs the next handler of the chain). Each slot runs its handler through
// run(), which catches whatever escapes and keeps it as pending. The Qt call
// that emitted then returns normally into our code, and our write helpers call
// rethrowPending() to raise it again there, so the error goes on abandoning
// every nested handler. When the outermost slot of the current event-loop level
// finishes with an error pending, the error is reported, once.
//
// A handler that runs an event loop itself (the pick's waits, a modal dialog)
// opens a NestedLoop: slots that the inner loop dispatches belong to a new
// level, and an error in one of them is reported inside that loop without
// abandoning the handler that waits.

#include <exception>
#include <functional>
#include <utility>

namespace perciva {

class SlotGuard {
public:
    using Reporter = std::function<void(std::exception_ptr)>;

    explicit SlotGuard(Reporter reporter) : reporter_(std::move(reporter)) {}

    template <class Handler>
    void run(Handler &&handler)
    {
        ++depth_;
        try {
            handler();
        } catch (...) {
            if (!pending_)
                pending_ = std::current_exception();
        }
        --depth_;
        if (depth_ == 0 && pending_)
            reporter_(std::exchange(pending_, nullptr));
    }

    void rethrowPending()
    {
        if (pending_)
            std::rethrow_exception(std::exchange(pending_, nullptr));
    }

    int depth() const { return depth_; }

    class NestedLoop {
    public:
        explicit NestedLoop(SlotGuard &guard) : guard_(guard), savedDepth_(guard.depth_)
        {
            guard_.depth_ = 0;
        }
        ~NestedLoop() { guard_.depth_ = savedDepth_; }
        NestedLoop(const NestedLoop &) = delete;
        NestedLoop &operator=(const NestedLoop &) = delete;

    private:
        SlotGuard &guard_;
        int savedDepth_;
    };

private:
    Reporter reporter_;
    std::exception_ptr pending_;
    int depth_ = 0;
};

} // namespace perciva
