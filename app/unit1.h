#pragma once
// TForm1, the main window: nothing but the frame Frame21, which scrolls inside
// the window when the screen is too small to show the window whole.

#include <QWidget>

class QScrollArea;

namespace perciva {

class Dialogs;
class SchoolSettings;
class TFrame2;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // The school's settings (none by default) go to the frame as it starts.
    explicit TForm1(Dialogs &dialogs);
    TForm1(Dialogs &dialogs, const SchoolSettings &school);

    TFrame2 *Frame21;

    // Where the window stands and how large it is as designed.
    static constexpr QRect kDesigned{9, 114, 1437, 723};

    // Keeps the window inside `available` (a screen's area free of panels):
    // a window that fits stays where it was designed; one that does not is
    // made smaller and moved in, and the frame scrolls inside it.
    void fitInto(const QRect &available);

    // Gets the dialogs and tabs ready ahead of need, a step at a time (the
    // style's icons, then TFrameBase::prepareAhead), starting
    // kAheadAfterDrawnMs after the window is first drawn: its first
    // picture, the busiest moment of the start, comes first.
    void prepareAheadOnceDrawn();
    static constexpr int kAheadAfterDrawnMs = 500;

    // The scroll area around the frame.
    QScrollArea *scroller() const { return scroller_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QScrollArea *scroller_;
};

} // namespace perciva
