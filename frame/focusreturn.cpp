#include "focusreturn.h"

namespace perciva {

FocusReturn::FocusReturn(QWidget &frame, const bool &abandoned)
    : frame_(frame), abandoned_(abandoned), focus_(frame.window()->focusWidget())
{
}

FocusReturn::~FocusReturn()
{
    if (abandoned_)
        return;
    // The user has just answered the dialog, so the program had the keyboard
    // (the window may not have been active again yet between two dialogs).
    if (!frame_.isActiveWindow())
        frame_.window()->activateWindow();
    if (focus_ && focus_->isEnabled() && focus_->isVisible())
        focus_->setFocus(Qt::OtherFocusReason);
}

} // namespace perciva
