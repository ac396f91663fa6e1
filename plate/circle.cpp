// The circle: "DRAW A CIRCLE" and "DELETE CIRCLE".

#include "unit2.h"

namespace perciva {

void TFrame2::circledraw(QObject *) {}
void TFrame2::delecircle(QObject *) {}

} // namespace perciva
