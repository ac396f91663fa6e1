#pragma once
// The status line: a short word of what the user's last action did, which a
// screen reader speaks when it changes, and the words it starts with when an
// action stops at an error.

#include <QHash>
#include <QString>

class QLabel;
class QObject;

namespace perciva {

class StatusLine {
public:
    void setLabel(QLabel *line) { line_ = line; }
    QLabel *label() const { return line_; }

    // Says what an action did ("2 holes fitted"). The same word twice is
    // spoken twice.
    void announce(const QString &text);
    // How many times it has been set: an action that changed the count said
    // something.
    quint64 announcements() const { return announcements_; }
    // Leaves no word of an earlier action.
    void clear();

    // The words the line starts with when the action of `control` stops at
    // an error: those given here, else "<caption> stopped" for a button
    // with a caption, else "Stopped".
    void setFailureWords(const QObject *control, const QString &words);
    QString failureWords(const QObject *control) const;

private:
    QLabel *line_ = nullptr;
    quint64 announcements_ = 0;
    QHash<const QObject *, QString> failureWords_;
};

} // namespace perciva
