#include "framebase.h"

#include "errors.h"
#include "jobrecords.h"
#include "wholenumber.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <cstdlib>
#include <utility>

namespace perciva {

TFrameBase::TFrameBase(Dialogs &dialogs, QWidget *parent)
    : QFrame(parent),
      dialogs_(dialogs),
      guard_([this](std::exception_ptr e) { report(e); }),
      ahead_(this), // found by its name among the window's objects
      abort_([] { std::_Exit(EXIT_FAILURE); })
{
}

void TFrameBase::prepareAhead()
{
    dialogs_.prepareDialogs(ahead_);
    ahead_.drawHiddenTabs(this);
}

QString TFrameBase::fieldName(const QLineEdit *edit)
{
    // Each edit by its row and column as the window shows them.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> table;
        const char *rows[][5] = {{"xtrou", "ytrou", "xtroufin", "ytroufin", "ztrou"},
                                 {"xtrou1", "ytrou1", "xtroufin1", "ytroufin1", "ztrou1"},
                                 {"xtrou2", "ytrou2", "xtroufin2", "ytroufin2", "ztrou2"}};
        const std::string_view slotNames[] = {jobfile::kHoleNames[0], jobfile::kHoleNames[1], jobfile::kCircleName};
        const char *columns[] = {"X", "Y", "X2", "Y2", "Z"};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 5; ++column)
                table.insert(QLatin1String(rows[row][column]),
                             QString::fromStdString(jobfile::slotFieldName(slotNames[row], columns[column])));
        auto plate = [&](const char *name, std::string_view field) {
            table.insert(QLatin1String(name), QString::fromUtf8(field.data(), qsizetype(field.size())));
        };
        plate("xorigin", jobfile::kOriginXField);
        plate("yorigin", jobfile::kOriginYField);
        plate("zedit", jobfile::kPlateZField);
        plate("Edit1", "Work area width (mm)");
        plate("Edit2", "Work area height (mm)");
        return table;
    }();
    const QString name = names.value(edit->objectName());
    if (!name.isEmpty())
        return name;
    return edit->accessibleName().isEmpty() ? edit->objectName() : edit->accessibleName();
}

std::int32_t TFrameBase::readInt(const QLineEdit *edit)
{
    return strToInt(edit->text().toStdString(), fieldName(edit).toStdString());
}

void TFrameBase::writeText(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    guard_.rethrowPending();
}

void TFrameBase::writeInt(QLineEdit *edit, std::int64_t value)
{
    writeText(edit, QString::number(value));
}

void TFrameBase::writePosition(QSlider *bar, int position)
{
    bar->setValue(position);
    guard_.rethrowPending();
}

void TFrameBase::writeMinimum(QSlider *bar, int minimum)
{
    bar->setMinimum(minimum);
    guard_.rethrowPending();
}

TFrameBase::FocusReturn::FocusReturn(TFrameBase &frame)
    : frame_(frame), focus_(frame.window()->focusWidget())
{
}

TFrameBase::FocusReturn::~FocusReturn()
{
    if (frame_.waitsAbandoned())
        return;
    // The user has just answered the dialog, so the program had the keyboard
    // (the window may not have been active again yet between two dialogs).
    if (!frame_.isActiveWindow())
        frame_.window()->activateWindow();
    if (focus_ && focus_->isEnabled() && focus_->isVisible())
        focus_->setFocus(Qt::OtherFocusReason);
}

void TFrameBase::announce(const QString &text)
{
    ++announcements_;
    if (!statusLine_)
        return;
    if (statusLine_->text() == text)
        statusLine_->clear();
    statusLine_->setText(text);
}

void TFrameBase::setFailureWords(const QObject *control, const QString &words)
{
    failureWords_.insert(control, words);
}

QString TFrameBase::failureWords(const QObject *control) const
{
    if (!control)
        return QStringLiteral("Stopped");
    if (const auto found = failureWords_.constFind(control); found != failureWords_.constEnd())
        return *found;
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    if (!button || button->text().isEmpty())
        return QStringLiteral("Stopped");
    return button->text() + QStringLiteral(" stopped");
}

TFrameBase::ActionsHeld::ActionsHeld(TFrameBase &frame) : frame_(frame)
{
    ++frame_.holds_;
}

TFrameBase::ActionsHeld::~ActionsHeld()
{
    --frame_.holds_;
    // Within an action, they wait for its end, an error box included.
    if (frame_.guard_.depth() == 0)
        frame_.runHeldActionsLater();
}

void TFrameBase::runHeldActionsLater()
{
    if (holds_ == 0 && !heldActions_.isEmpty())
        QMetaObject::invokeMethod(this, &TFrameBase::runHeldActions, Qt::QueuedConnection);
}

void TFrameBase::runHeldActions()
{
    const QList<HeldAction> actions = std::exchange(heldActions_, {});
    for (const HeldAction &action : actions) {
        // A control greyed meanwhile is not pressed, as no one could press it.
        const auto *widget = qobject_cast<const QWidget *>(action.control.data());
        if (action.control && (!widget || widget->isEnabled()))
            runAction(action.control, action.handler);
    }
}

void TFrameBase::runAction(QObject *control, const std::function<void()> &handler)
{
    if (holds_ > 0) {
        heldActions_.append({control, handler});
        return;
    }
    // Only the outermost handler of a loop level is an action of its own;
    // the handlers it runs nested are part of it.
    if (guard_.depth() > 0) {
        guard_.run(handler);
        return;
    }
    QObject *const outer = std::exchange(action_, control);
    const quint64 before = announcements_;
    guard_.run(handler);
    // A button's action that said nothing leaves no word of an earlier one.
    if (announcements_ == before && statusLine_ && qobject_cast<QAbstractButton *>(control))
        statusLine_->clear();
    action_ = outer;
    runHeldActionsLater();
}

void TFrameBase::report(std::exception_ptr error)
{
    QString message;
    QString status;
    bool whole = false;
    try {
        std::rethrow_exception(error);
    } catch (const Abandoned &) {
        return;
    } catch (const Error &e) {
        message = QString::fromUtf8(e.message.data(), qsizetype(e.message.size()));
        status = QString::fromUtf8(e.status.data(), qsizetype(e.status.size()));
        whole = e.statusIsWhole && !status.isEmpty();
    } catch (const std::exception &e) {
        message = QString::fromStdString(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    // The status line says what stopped, before the box takes the keyboard.
    if (status.isEmpty())
        status = message.section(QLatin1Char('\n'), 0, 0);
    announce(whole ? status : failureWords(action_) + QStringLiteral(": ") + status);
    const ErrorChoice choice =
        modal([&] { return dialogs_.errorBox(QCoreApplication::applicationName(), message); });
    if (choice == ErrorChoice::Abort)
        abort_();
}

} // namespace perciva
