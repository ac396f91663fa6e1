// Handlers of the machine link.

#include "unit2.h"

namespace perciva {

// These handlers have empty bodies, so a signal that reaches one changes nothing in the frame; the
// sender argument stays unnamed because no body reads it.
void TFrame2::close(QObject *) {}
void TFrame2::TabSheet3Show(QObject *) {}
void TFrame2::Panel1Click(QObject *) {}
void TFrame2::Test(QObject *) {}
void TFrame2::LazComRxData(QObject *) {}
void TFrame2::Button2Click(QObject *) {}
void TFrame2::Button3Click(QObject *) {}
void TFrame2::ButtonClick(QObject *) {}
void TFrame2::ToggleBox2Change(QObject *) {}
void TFrame2::clearcanva(QObject *) {}
void TFrame2::ToggleBox1Click(QObject *) {}
void TFrame2::ToggleBox1Change(QObject *) {}
void TFrame2::RadioButton6Change(QObject *) {}
void TFrame2::Button9Click(QObject *) {}
void TFrame2::stopwaitingClick(QObject *) {}

} // namespace perciva
