#pragma once
// The user's actions that come while the frame turns the event loop without
// the user's input (a job going out), kept to run once that is done.

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace perciva {

class SlotGuard;

class HeldActions {
public:
    // How an action runs once it is let go: as one action of the user's.
    using Run = std::function<void(QObject *control, const std::function<void()> &handler)>;

    HeldActions(QObject *owner, Run run) : owner_(owner), run_(std::move(run)) {}

    // While one lives, actions wait. When the last one goes, outside any
    // action, they run at the next turn; within an action, they wait for its
    // end, an error box included.
    class Hold {
    public:
        Hold(HeldActions &actions, const SlotGuard &guard);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        HeldActions &actions_;
        const SlotGuard &guard_;
    };

    bool holding() const { return holds_ > 0; }
    // Keeps the action of `control` to run later, in the order they came.
    void add(QObject *control, std::function<void()> handler);
    // Runs the held actions at the next turn, once nothing holds them.
    void runLater();

private:
    struct HeldAction {
        QPointer<QObject> control;
        std::function<void()> handler;
    };
    void runAll();

    QObject *owner_;
    Run run_;
    int holds_ = 0; // actions wait while above 0
    QList<HeldAction> actions_;
};

} // namespace perciva
