#pragma once
// The serial component.

#include <QObject>

namespace perciva {

class TLazSerial : public QObject {
    Q_OBJECT
public:
    explicit TLazSerial(QObject *parent);

signals:
    void OnRxData();
};

} // namespace perciva
