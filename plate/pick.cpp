// The two-press pick on the plate view.

#include "unit2.h"

namespace perciva {

void TFrame2::startpick(QObject *) {}
void TFrame2::pickonscreen2(QObject *) {}

} // namespace perciva
