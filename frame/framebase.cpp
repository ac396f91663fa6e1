/*
 * Runs the handlers of the frame's controls as user actions and turns the errors that stop them
 * into a status line text and an error box. runAction is the entry: it queues an action while a
 * hold lives, runs a nested handler inside the current action, and otherwise starts a new one. An
 * error reaches report through the guard, and action_ tells report whose failure words to use. The
 * write helpers pass on an error that a change handler raised during the write.
 */
#include "framebase.h"

#include "errors.h"
#include "schoolsettings.h"
#include "wholenumber.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <cstdlib>
#include <utility>

namespace perciva {

// The guard's callback uses members declared after guard_, such as status_, so it must not be
// called before construction ends.
TFrameBase::TFrameBase(Dialogs &dialogs, QWidget *parent)
    : QFrame(parent),
      dialogs_(dialogs),
      guard_([this](std::exception_ptr e) { report(e); }),
      ahead_(this), // found by its name among the window's objects
      abort_([] { std::_Exit(EXIT_FAILURE); })
{
}

void TFrameBase::useSchoolSettings(const SchoolSettings &school)
{
    dialogs_.startFileDialogsIn(school.folder());
    if (!school.problems().isEmpty())
        announce(school.problems());
}

void TFrameBase::prepareAhead()
{
    dialogs_.prepareDialogs(ahead_);
    ahead_.drawHiddenTabs(this);
}

std::int32_t TFrameBase::readInt(const QLineEdit *edit) const
{
    return strToInt(edit->text().toStdString(), fieldName(edit).toStdString());
}

void TFrameBase::writeText(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    // Qt's signal code cannot carry an exception, so the change handler's error is raised only
    // once setText has returned, and the caller stops here.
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
    // A minimum above the current value moves the slider too: at 3, a minimum of 5 makes it 5 and
    // runs the change handler.
    bar->setMinimum(minimum);
    guard_.rethrowPending();
}

void TFrameBase::runAction(QObject *control, const std::function<void()> &handler)
{
    if (heldActions_.holding()) {
        heldActions_.add(control, handler);
        return;
    }
    // Only the outermost handler of a loop level is an action of its own;
    // the handlers it runs nested are part of it.
    if (guard_.depth() > 0) {
        guard_.run(handler);
        return;
    }
    QObject *const outer = std::exchange(action_, control);
    const quint64 before = status_.announcements();
    guard_.run(handler);
    // A button's action that said nothing leaves no word of an earlier one.
    if (status_.announcements() == before && qobject_cast<QAbstractButton *>(control))
        status_.clear();
    // Another action can run while a dialog of this one is open; putting the outer control back
    // keeps the outer action's failure words right.
    action_ = outer;
    // A hold that ended inside this action left its queue alone, so it is let go here.
    heldActions_.runLater();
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
        // Without a status of its own, the error falls back to the message's first line, which
        // still needs the failure words before it.
        whole = e.statusIsWhole && !status.isEmpty();
    } catch (const std::exception &e) {
        message = QString::fromStdString(e.what());
    } catch (...) {
        message = tr("Unknown error");
    }
    // The status line says what stopped, before the box takes the keyboard.
    if (status.isEmpty())
        status = message.section(QLatin1Char('\n'), 0, 0);
    // With the words "Nothing saved" and the message "Disk full\nTry again", the line reads
    // "Nothing saved: Disk full".
    announce(whole ? status : tr("%1: %2").arg(status_.failureWords(action_), status));
    const ErrorChoice choice =
        modal([&] { return dialogs_.errorBox(QCoreApplication::applicationName(), message); });
    if (choice == ErrorChoice::Abort)
        abort_();
}

} // namespace perciva
