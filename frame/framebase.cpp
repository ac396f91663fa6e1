#include "framebase.h"

#include "errors.h"
#include "wholenumber.h"

#include <QCoreApplication>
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
