/*
 * Writes action results to a label that may be absent, and picks the words for a failed action
 * from registered text, then the button's caption, then a general word.
 */
#include "statusline.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

namespace perciva {

namespace {

QString stopped()
{
    return QCoreApplication::translate("perciva::TFrame2", "Stopped");
}

} // namespace

void StatusLine::announce(const QString &text)
{
    // Counted before the label check, so the count rises even with no label set.
    ++announcements_;
    if (!line_)
        return;
    // QLabel ignores text equal to its own, so a repeat needs clearing first to count as a change.
    if (line_->text() == text)
        line_->clear();
    line_->setText(text);
}

void StatusLine::clear()
{
    if (line_)
        line_->clear();
}

void StatusLine::setFailureWords(const QObject *control, const QString &words)
{
    failureWords_.insert(control, words);
}

QString StatusLine::failureWords(const QObject *control) const
{
    if (!control)
        return stopped();
    if (const auto found = failureWords_.constFind(control); found != failureWords_.constEnd())
        return *found;
    // A control that is no button, such as a QAction, casts to null and gets the general word; a
    // button captioned "PICK" gives "PICK stopped".
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    if (!button || button->text().isEmpty())
        return stopped();
    return QCoreApplication::translate("perciva::TFrame2", "%1 stopped").arg(button->text());
}

} // namespace perciva
