#include "portsettingsdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QPushButton>
#include <QSerialPortInfo>
#include <limits>

namespace perciva {

namespace {

QComboBox *choice(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

template <class T>
void addChoice(QComboBox *box, const QString &caption, T value)
{
    box->addItem(caption, QVariant::fromValue(int(value)));
}

template <class T>
void select(QComboBox *box, T value)
{
    const int index = box->findData(int(value));
    if (index >= 0)
        box->setCurrentIndex(index);
}

template <class T>
T selected(const QComboBox *box)
{
    return T(box->currentData().toInt());
}

} // namespace

PortSettingsDialog::PortSettingsDialog(const SerialSettings &current, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PortSettingsDialog"));
    setWindowTitle(QStringLiteral("Serial port settings"));
    auto *form = new QFormLayout(this);

    device = choice(this, "device");
    device->setEditable(true);
    device->setInsertPolicy(QComboBox::NoInsert);
    device->setMinimumContentsLength(24); // room for /dev/serial/by-id/... names
    QStringList found;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        found << port.systemLocation();
    found.sort();
    if (!found.contains(current.device))
        found.prepend(current.device);
    device->addItems(found);
    device->setCurrentText(current.device);
    form->addRow(QStringLiteral("Device"), device);

    baudRate = choice(this, "baudRate");
    baudRate->setEditable(true);
    baudRate->setInsertPolicy(QComboBox::NoInsert);
    baudRate->setValidator(new QIntValidator(1, std::numeric_limits<qint32>::max(), baudRate));
    for (qint32 rate : QSerialPortInfo::standardBaudRates())
        baudRate->addItem(QString::number(rate));
    baudRate->setCurrentText(QString::number(current.baudRate));
    form->addRow(QStringLiteral("Baud rate"), baudRate);

    dataBits = choice(this, "dataBits");
    for (int bits : {5, 6, 7, 8})
        addChoice(dataBits, QString::number(bits), bits);
    select(dataBits, current.dataBits);
    form->addRow(QStringLiteral("Data bits"), dataBits);

    using StopBits = SerialSettings::StopBits;
    stopBits = choice(this, "stopBits");
    addChoice(stopBits, QStringLiteral("1"), StopBits::One);
    // No 1.5: the serial driver of this edition's system refuses it.
    addChoice(stopBits, QStringLiteral("2"), StopBits::Two);
    select(stopBits, current.stopBits);
    form->addRow(QStringLiteral("Stop bits"), stopBits);

    using Parity = SerialSettings::Parity;
    parity = choice(this, "parity");
    addChoice(parity, QStringLiteral("None"), Parity::None);
    addChoice(parity, QStringLiteral("Even"), Parity::Even);
    addChoice(parity, QStringLiteral("Odd"), Parity::Odd);
    addChoice(parity, QStringLiteral("Mark"), Parity::Mark);
    addChoice(parity, QStringLiteral("Space"), Parity::Space);
    select(parity, current.parity);
    form->addRow(QStringLiteral("Parity"), parity);

    using Flow = SerialSettings::FlowControl;
    flowControl = choice(this, "flowControl");
    addChoice(flowControl, QStringLiteral("None"), Flow::None);
    addChoice(flowControl, QStringLiteral("Hardware (RTS/CTS)"), Flow::Hardware);
    addChoice(flowControl, QStringLiteral("Software (XON/XOFF)"), Flow::Software);
    select(flowControl, current.flowControl);
    form->addRow(QStringLiteral("Flow control"), flowControl);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(device, &QComboBox::currentTextChanged, this, &PortSettingsDialog::updateOk);
    connect(baudRate, &QComboBox::currentTextChanged, this, &PortSettingsDialog::updateOk);
    updateOk();
}

SerialSettings PortSettingsDialog::settings() const
{
    SerialSettings chosen;
    chosen.device = device->currentText().trimmed();
    chosen.baudRate = baudRate->currentText().toInt();
    chosen.dataBits = dataBits->currentData().toInt();
    chosen.stopBits = selected<SerialSettings::StopBits>(stopBits);
    chosen.parity = selected<SerialSettings::Parity>(parity);
    chosen.flowControl = selected<SerialSettings::FlowControl>(flowControl);
    return chosen;
}

void PortSettingsDialog::updateOk()
{
    bool rateOk = false;
    const int rate = baudRate->currentText().toInt(&rateOk);
    const bool ok = !device->currentText().trimmed().isEmpty() && rateOk && rate > 0;
    buttons->button(QDialogButtonBox::Ok)->setEnabled(ok);
}

std::optional<SerialSettings> MachineDialogs::portSettings(const SerialSettings &current)
{
    PortSettingsDialog dialog(current, parent());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.settings();
}

} // namespace perciva
