#include "lazserial.h"

namespace perciva {

TLazSerial::TLazSerial(QObject *parent) : QObject(parent) {}

} // namespace perciva
