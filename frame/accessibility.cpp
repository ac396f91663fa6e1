/*
 * Makes the plate editor usable by screen reader and keyboard. Names and descriptions come from
 * one table, while roles and closed rows are marked by properties on the widgets, which a single
 * accessible factory reads when Qt asks for an interface. Event filters do the live part: they
 * press buttons on Enter, announce rows that open or close, and rerun the caller's description
 * function when a shape changes. Qt keeps an interface once it is made, so roles and row panels
 * should be marked before anything asks for one.
 */
#include "accessibility.h"

#include "controlnames.h"
#include "controls.h"
#include "jobrecords.h"
#include "platecontrols.h"
#include "trackbar.h"
#include "platemath.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace perciva::accessibility {

// Each entry gives the control, its name, its description and, for the edits a job file also
// holds, the words messages use for the field. The controls must already exist, as the table takes
// their pointers. kCaption stands in for the name of a button that has a caption.
void namePlateEditor(ControlNames &names, const PlateEditorControls &c)
{
    // A message names an edit as the messages about a job file do ("Hole 1,
    // X2 (mm)"), so that the window and a file's line tell the same field.
    auto field = [](std::string_view slot, const char *column) {
        return QString::fromStdString(jobfile::slotFieldName(slot, column));
    };
    auto text = [](std::string_view name) { return QString::fromStdString(jobfile::shownName(name)); };
    const std::string_view hole1 = jobfile::kHoleNames[0], hole2 = jobfile::kHoleNames[1];
    names.name({
        // TROU: the hole rows, measured from the work area's top-left corner.
        {c.xtrou, QT_TR_NOOP("Hole 1 X (mm)"),
         QT_TR_NOOP("Left edge of hole 1 from the work area's left edge"), field(hole1, "X")},
        {c.ytrou, QT_TR_NOOP("Hole 1 Y (mm)"),
         QT_TR_NOOP("Top edge of hole 1 from the work area's top edge"), field(hole1, "Y")},
        {c.xtroufin, QT_TR_NOOP("Hole 1 width X2 (mm)"), "", field(hole1, "X2")},
        {c.ytroufin, QT_TR_NOOP("Hole 1 height Y2 (mm)"), "", field(hole1, "Y2")},
        {c.ztrou, QT_TR_NOOP("Hole 1 depth Z (mm)"), "", field(hole1, "Z")},
        {c.xtrou1, QT_TR_NOOP("Hole 2 X (mm)"),
         QT_TR_NOOP("Left edge of hole 2 from the work area's left edge"), field(hole2, "X")},
        {c.ytrou1, QT_TR_NOOP("Hole 2 Y (mm)"),
         QT_TR_NOOP("Top edge of hole 2 from the work area's top edge"), field(hole2, "Y")},
        {c.xtroufin1, QT_TR_NOOP("Hole 2 width X2 (mm)"), "", field(hole2, "X2")},
        {c.ytroufin1, QT_TR_NOOP("Hole 2 height Y2 (mm)"), "", field(hole2, "Y2")},
        {c.ztrou1, QT_TR_NOOP("Hole 2 depth Z (mm)"), "", field(hole2, "Z")},
        {c.ok, kCaption, QT_TR_NOOP("Fit every open hole into the work area and draw it")},
        {c.new_, kCaption, QT_TR_NOOP("Open the next hole row")},
        {c.del, kCaption, QT_TR_NOOP("Close the last opened hole row")},
        // ORIGIN.
        {c.xorigin, QT_TR_NOOP("Origin X (mm)"),
         QT_TR_NOOP("Left edge of the work area on the plate"), text(jobfile::kOriginXField)},
        {c.yorigin, QT_TR_NOOP("Origin Y (mm)"),
         QT_TR_NOOP("Top edge of the work area on the plate"), text(jobfile::kOriginYField)},
        {c.center, kCaption, QT_TR_NOOP("Centre a work area of half the plate")},
        // The plate view.
        {c.TrackBar1, QT_TR_NOOP("Work area right edge X (mm)"),
         QT_TR_NOOP("Where the work area ends on the plate, left to right")},
        {c.TrackBar2, QT_TR_NOOP("Work area bottom edge Y (mm)"),
         QT_TR_NOOP("Where the work area ends on the plate, top to bottom")},
        {c.Edit1, QT_TR_NOOP("Work area width (mm)")},
        {c.Edit2, QT_TR_NOOP("Work area height (mm)")},
        {c.zedit, QT_TR_NOOP("Plate Z (mm)"),
         QT_TR_NOOP("Thickness of the plate, added to each hole's depth in the job file"), text(jobfile::kPlateZField)},
        {c.Shape2, QT_TR_NOOP("Plate"), QT_TR_NOOP("Plate: 270 x 150 mm")},
        {c.Shape1, QT_TR_NOOP("Work area")},
        {c.trou1, QT_TR_NOOP("Hole 1")},
        {c.trou2, QT_TR_NOOP("Hole 2")},
    });
}

// Qt links two controls at a time, so the list is walked in pairs: A, B, C gives A to B, then B to
// C. The pairs must be set in this order, each building on the one before. An empty list or a
// single control changes nothing.
void setTabOrder(std::initializer_list<QWidget *> controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

namespace {

// Enter and Return click the focused button, once per press.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    // The cast to a button below holds because pressButtonsOnEnter installs this filter on buttons
    // alone.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the number pad carries the keypad modifier, so it is masked out before the
        // test. Ctrl+Enter and the like still count as modified and pass through.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (!enter || modifiers != Qt::NoModifier)
            return false;
        // A held key sends repeats. They are swallowed like the first press but do not click, so
        // holding Enter on NEW opens one row, not several.
        if (!key->isAutoRepeat())
            static_cast<QAbstractButton *>(watched)->click();
        return true;
    }
};

// Calls one function whenever a watched shape moves, resizes, shows, hides or changes its enabled
// state. Setting a description raises none of these events, so the function may do so without
// calling itself again.
class ShapeWatch : public QObject {
public:
    ShapeWatch(QObject *owner, std::function<void()> describe)
        : QObject(owner), describe_(std::move(describe))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
            describe_();
            break;
        default:
            break;
        }
        // The event goes on to the shape, which still has to handle it.
        return false;
    }

private:
    std::function<void()> describe_;
};

} // namespace

namespace {

// The factory is handed only the object, so what it must know travels as dynamic properties. A
// widget without them reads as an invalid value or false and keeps Qt's own interface.
constexpr const char *kRoleProperty = "perciva.accessibleRole";
constexpr const char *kRowsProperty = "perciva.closedRowsHidden";
constexpr const char *kRowEditProperty = "perciva.rowEdit";

// A panel of stacked rows: its children as Qt lists them, less the edits of
// the rows that are closed.
class RowsPanel : public QAccessibleWidget {
public:
    explicit RowsPanel(QWidget *w) : QAccessibleWidget(w, QAccessible::Client) {}

    // The count, the lookup by index and the reverse lookup all use shown(), so they agree on the
    // numbering. With 12 children of which 5 are closed edits, the count is 7 and the valid
    // indexes are 0 to 6.
    int childCount() const override { return shown().size(); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = shown();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // An object that is no widget, or is not among the shown children, gives -1 as well.
        return shown().indexOf(qobject_cast<QWidget *>(child->object()));
    }

private:
    // Worked out afresh on each call, so it follows the edits' enabled state with nothing to keep
    // in step.
    QList<QWidget *> shown() const
    {
        QList<QWidget *> children;
        for (QObject *o : widget()->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w->isWindow())
                continue;
            // A closed row is known by its disabled edits, which may still be visible. Only edits
            // marked by hideClosedRows are left out; another disabled child, such as a button,
            // stays in the list.
            if (w->property(kRowEditProperty).toBool() && !w->isEnabled())
                continue;
            children << w;
        }
        return children;
    }
};

// Tells a screen reader when a row edit opens or closes.
class RowWatch : public QObject {
public:
    RowWatch(QWidget *rows) : QObject(rows), rows_(rows) {}

protected:
    // Qt sends EnabledChange after the state has changed, so isEnabled() already tells the new
    // one. The edit is announced first, then the panel's new order, because the indexes of the
    // children after it have shifted.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange) {
            auto *edit = static_cast<QWidget *>(watched);
            QAccessibleEvent shown(edit, edit->isEnabled() ? QAccessible::ObjectShow
                                                           : QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&shown);
            QAccessibleEvent reordered(rows_, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&reordered);
        }
        return false;
    }

private:
    QWidget *rows_;
};

// A control whose role is set by setRole, with its press action where it has
// one.
class RoledWidget : public QAccessibleWidget {
public:
    RoledWidget(QWidget *w, Role role) : QAccessibleWidget(w, qtRole(role)), role_(role) {}

    QString text(QAccessible::Text t) const override
    {
        // Only an empty accessible name is replaced, so a name from the table wins. The button's
        // mnemonic mark is dropped: "&OK" is read as "OK".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (auto *button = qobject_cast<QAbstractButton *>(widget()))
                return button->text().remove(QLatin1Char('&'));
            if (auto *label = qobject_cast<QLabel *>(widget()))
                return label->text();
            if (widget()->isWindow())
                return widget()->windowTitle();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // A control given a role is never reported as checkable, even if the underlying button can
        // be checked.
        s.checkable = false;
        s.checked = false;
        if (role_ == Role::Frame)
            s.active = widget()->isActiveWindow();
        return s;
    }

    QStringList actionNames() const override
    {
        // The press action is put ahead of the inherited ones for the two roles that can be
        // pressed.
        if (role_ == Role::PushButton || role_ == Role::Link)
            return QStringList{pressAction()} << QAccessibleWidget::actionNames();
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        // A disabled control is not pressed. A widget that is no button is pressed through its
        // "clicked" method, found by name at run time, so such a widget must have one without
        // arguments that Qt's meta-object system knows.
        if (action == pressAction() && widget()->isEnabled()) {
            if (auto *button = qobject_cast<QAbstractButton *>(widget()))
                button->click();
            else
                QMetaObject::invokeMethod(widget(), "clicked");
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    static QAccessible::Role qtRole(Role role)
    {
        switch (role) {
        case Role::PushButton: return QAccessible::Button;
        case Role::Link: return QAccessible::Link;
        case Role::Frame: return QAccessible::Window;
        case Role::StatusLine: return QAccessible::StatusBar;
        }
        // Reached only by a value outside the cases above; a role added to the enum needs its own
        // case or it is reported as a plain client area.
        return QAccessible::Client;
    }

    Role role_;
};

// Returning null lets Qt try its other factories. The rows mark is tested first, so a widget with
// both marks becomes a RowsPanel.
QAccessibleInterface *roledInterface(const QString &, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    if (!w)
        return nullptr;
    if (w->property(kRowsProperty).toBool())
        return new RowsPanel(w);
    const QVariant role = w->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    return new RoledWidget(w, static_cast<Role>(role.toInt()));
}

} // namespace

// Installing the same factory again has no effect, so each call may do it. The property must be
// set before the query below, since that query may run the factory at once.
void setRole(QWidget *control, Role role)
{
    QAccessible::installFactory(roledInterface);
    control->setProperty(kRoleProperty, static_cast<int>(role));
    // Qt makes a control's accessible interface once and keeps it: one made
    // before the role was set (naming the control makes one) goes, and the
    // next question gets one with the role.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(control);
    if (made && !dynamic_cast<RoledWidget *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// Call this before anything asks for the panel's interface: unlike setRole, it does not drop one
// already made. One watcher, owned by the panel, serves all the edits.
void hideClosedRows(QWidget *rows, const QList<QLineEdit *> &edits)
{
    QAccessible::installFactory(roledInterface);
    rows->setProperty(kRowsProperty, true);
    auto *watch = new RowWatch(rows);
    for (QLineEdit *edit : edits) {
        edit->setProperty(kRowEditProperty, true);
        edit->installEventFilter(watch);
    }
}

// Only buttons that exist under root at this moment are covered, so the layout must be complete.
void pressButtonsOnEnter(QWidget *root)
{
    auto *presses = new EnterPresses(root);
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        button->installEventFilter(presses);
        // A speed button is reached by Tab like any button, on every platform;
        // a click on it leaves the focus where it was.
        if (qobject_cast<QToolButton *>(button))
            button->setFocusPolicy(Qt::TabFocus);
    }
}

// Turns pixels into millimetres, with the position counted from the plate's top-left corner. At 2
// pixels to the millimetre, an area 270 pixels wide and 100 pixels right of the plate's edge reads
// as 135 mm wide at 50. The area must have been named first, as its accessible name opens the
// sentence.
QString workAreaText(const QWidget *area)
{
    return QCoreApplication::translate("perciva::accessibility", "%1: %2 x %3 mm at %4, %5 on the plate")
        .arg(area->accessibleName())
        .arg(area->width() / plate::kPixelsPerMm)
        .arg(area->height() / plate::kPixelsPerMm)
        .arg((area->x() - plate::kPlateLeft) / plate::kPixelsPerMm)
        .arg((area->y() - plate::kPlateTop) / plate::kPixelsPerMm);
}

// Positions are counted from the work area's corner, so marker and area must share a parent. At 2
// pixels to the millimetre, a marker 60 pixels right of the area's edge is told as being at 30.
QString markerText(const SlotControls &slot, const QWidget *area)
{
    const QString title = slot.marker->accessibleName();
    // An open slot has its edits enabled, and X stands for the whole row.
    if (!slot.x->isEnabled())
        return QCoreApplication::translate("perciva::accessibility", "%1: not on the plate").arg(title);
    // A hole marker shows its depth as its caption; the circle's is only in
    // its row.
    const QString depth =
        (slot.captionPanel ? slot.captionPanel->text() : slot.z->text()).trimmed();
    // The size and place come from the drawn marker, not from the edits, so text typed but not yet
    // drawn is not told. A depth of only spaces is trimmed to nothing and read as "no depth".
    const QRect box = slot.marker->geometry();
    return QCoreApplication::translate("perciva::accessibility", "%1: %2 x %3 mm at %4, %5, %6")
        .arg(title)
        .arg(box.width() / plate::kPixelsPerMm)
        .arg(box.height() / plate::kPixelsPerMm)
        .arg((box.x() - area->x()) / plate::kPixelsPerMm)
        .arg((box.y() - area->y()) / plate::kPixelsPerMm)
        .arg(depth.isEmpty() ? QCoreApplication::translate("perciva::accessibility", "no depth")
                             : QCoreApplication::translate("perciva::accessibility", "depth %1").arg(depth));
}

// Shape events can come in bursts that leave the words unchanged; the comparison keeps those from
// setting the same text again.
void setDescription(QWidget *control, const QString &description)
{
    if (control->accessibleDescription() != description)
        control->setAccessibleDescription(description);
}

// The function is not called here, so the caller gives the first description itself. It is kept
// until the owner is destroyed, and whatever it captures must live as long.
void watchShapes(QWidget *owner, std::initializer_list<QWidget *> shapes,
                 std::function<void()> describe)
{
    auto *watch = new ShapeWatch(owner, std::move(describe));
    for (QWidget *shape : shapes)
        shape->installEventFilter(watch);
}

} // namespace perciva::accessibility
