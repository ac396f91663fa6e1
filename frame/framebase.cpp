#include "framebase.h"

#include "errors.h"
#include "wholenumber.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <cstdlib>

namespace perciva {

TFrameBase::TFrameBase(Dialogs &dialogs, QWidget *parent)
    : QFrame(parent),
      dialogs_(dialogs),
      guard_([this](std::exception_ptr e) { report(e); }),
      abort_([] { std::_Exit(EXIT_FAILURE); })
{
}

std::int32_t TFrameBase::readInt(const QLineEdit *edit)
{
    return strToInt(edit->text().toStdString());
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
    if (!statusLine_)
        return;
    if (statusLine_->text() == text)
        statusLine_->clear();
    statusLine_->setText(text);
}

void TFrameBase::report(std::exception_ptr error)
{
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const Abandoned &) {
        return;
    } catch (const Error &e) {
        message = QString::fromUtf8(e.message.data(), qsizetype(e.message.size()));
    } catch (const std::exception &e) {
        message = QString::fromStdString(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    const ErrorChoice choice =
        modal([&] { return dialogs_.errorBox(QCoreApplication::applicationName(), message); });
    if (choice == ErrorChoice::Abort)
        abort_();
}

} // namespace perciva
