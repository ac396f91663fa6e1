#include "heldactions.h"

#include "slotguard.h"

#include <QWidget>
#include <utility>

namespace perciva {

HeldActions::Hold::Hold(HeldActions &actions, const SlotGuard &guard)
    : actions_(actions), guard_(guard)
{
    ++actions_.holds_;
}

HeldActions::Hold::~Hold()
{
    --actions_.holds_;
    // Within an action, they wait for its end, an error box included.
    if (guard_.depth() == 0)
        actions_.runLater();
}

void HeldActions::add(QObject *control, std::function<void()> handler)
{
    actions_.append({control, std::move(handler)});
}

void HeldActions::runLater()
{
    if (holds_ == 0 && !actions_.isEmpty())
        QMetaObject::invokeMethod(owner_, [this] { runAll(); }, Qt::QueuedConnection);
}

void HeldActions::runAll()
{
    const QList<HeldAction> actions = std::exchange(actions_, {});
    for (const HeldAction &action : actions) {
        // A control greyed meanwhile is not pressed, as no one could press it.
        const auto *widget = qobject_cast<const QWidget *>(action.control.data());
        if (action.control && (!widget || widget->isEnabled()))
            run_(action.control, action.handler);
    }
}

} // namespace perciva
