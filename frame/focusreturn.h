#pragma once
// The keyboard back where it was once a modal dialog closes.

#include <QPointer>
#include <QWidget>

namespace perciva {

// Made before a dialog shows, gone once it closes: the window has the
// keyboard again (a desktop without a window manager would leave it nowhere)
// and the focus is back on the control that had it, the one whose action
// showed the dialog. Nothing is done once the window's waits are abandoned
// (`abandoned` true): it is going away.
class FocusReturn {
public:
    FocusReturn(QWidget &frame, const bool &abandoned);
    ~FocusReturn();
    Q_DISABLE_COPY_MOVE(FocusReturn)

private:
    QWidget &frame_;
    const bool &abandoned_;
    QPointer<QWidget> focus_;
};

} // namespace perciva
