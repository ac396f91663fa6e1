#include "portsettingsdialog.h"

#include "ahead.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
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

// A row of the form: the field tied to its label (Alt and the underlined
// letter reach it), named and described for a screen reader, the text field
// of an editable one too.
void addField(QFormLayout *form, const QString &caption, QComboBox *field, const QString &description)
{
    auto *label = new QLabel(caption, form->parentWidget());
    label->setObjectName(field->objectName() + QStringLiteral("Label"));
    label->setBuddy(field);
    QString name = caption;
    name.remove(QLatin1Char('&'));
    field->setAccessibleName(name);
    field->setAccessibleDescription(description);
    if (QLineEdit *text = field->lineEdit()) {
        text->setAccessibleName(name);
        text->setAccessibleDescription(description);
    }
    form->addRow(label, field);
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

PortSettingsDialog::PortSettingsDialog(const SerialSettings &current, QWidget *parent,
                                       machine::PortLister ports)
    : QDialog(parent), ports_(std::move(ports))
{
    setObjectName(QStringLiteral("PortSettingsDialog"));
    setWindowTitle(tr("Serial port settings"));
    auto *form = new QFormLayout(this);

    device = choice(this, "device");
    device->setEditable(true);
    device->setInsertPolicy(QComboBox::NoInsert);
    device->setMinimumContentsLength(36); // room for a path and what the system knows of it
    // Completing a typed path from the list, only to a device of that very
    // name: device paths differ by case.
    device->completer()->setCaseSensitivity(Qt::CaseSensitive);
    // The virtual machine by its name in the window's language; the device
    // the settings keep is its one name in every language.
    const QString virtualMachine = tr("Virtual machine (simulator window)");
    device->addItem(virtualMachine, kVirtualMachineDevice);
    captionPaths_.insert(virtualMachine, kVirtualMachineDevice);
    captionPaths_.insert(kVirtualMachineDevice, kVirtualMachineDevice);
    rereadDevices();
    // The field shows the device chosen last: as the list names it, or as
    // it was typed (no item is current then, so that the arrow keys start
    // at the top of the list).
    const int listed = device->findData(current.device);
    device->setCurrentIndex(listed);
    if (listed < 0)
        device->setEditText(current.device);
    addField(form, tr("&Device"), device,
             tr("The serial device of the machine: type its path, or choose a USB adapter "
                "(listed first), a built-in port, or the virtual machine, which starts the "
                "machine simulator in a window of its own"));

    baudRate = choice(this, "baudRate");
    baudRate->setEditable(true);
    baudRate->setInsertPolicy(QComboBox::NoInsert);
    baudRate->setValidator(new QIntValidator(1, std::numeric_limits<qint32>::max(), baudRate));
    for (qint32 rate : QSerialPortInfo::standardBaudRates())
        baudRate->addItem(QString::number(rate));
    baudRate->setCurrentText(QString::number(current.baudRate));
    addField(form, tr("&Baud rate"), baudRate,
             tr("Speed of the line in bits per second; the machine uses 115200"));

    dataBits = choice(this, "dataBits");
    for (int bits : {5, 6, 7, 8})
        addChoice(dataBits, QString::number(bits), bits);
    select(dataBits, current.dataBits);
    addField(form, tr("Da&ta bits"), dataBits,
             tr("Data bits in each character; the machine uses 8"));

    using StopBits = SerialSettings::StopBits;
    stopBits = choice(this, "stopBits");
    addChoice(stopBits, QStringLiteral("1"), StopBits::One);
    // No 1.5: the serial driver of this edition's system refuses it.
    addChoice(stopBits, QStringLiteral("2"), StopBits::Two);
    select(stopBits, current.stopBits);
    addField(form, tr("&Stop bits"), stopBits,
             tr("Stop bits after each character; the machine uses 1"));

    using Parity = SerialSettings::Parity;
    parity = choice(this, "parity");
    addChoice(parity, tr("None"), Parity::None);
    addChoice(parity, tr("Even"), Parity::Even);
    addChoice(parity, tr("Odd"), Parity::Odd);
    addChoice(parity, tr("Mark"), Parity::Mark);
    addChoice(parity, tr("Space"), Parity::Space);
    select(parity, current.parity);
    addField(form, tr("&Parity"), parity,
             tr("Parity bit of each character; the machine uses none"));

    using Flow = SerialSettings::FlowControl;
    flowControl = choice(this, "flowControl");
    addChoice(flowControl, tr("None"), Flow::None);
    addChoice(flowControl, tr("Hardware (RTS/CTS)"), Flow::Hardware);
    addChoice(flowControl, tr("Software (XON/XOFF)"), Flow::Software);
    select(flowControl, current.flowControl);
    addField(form, tr("&Flow control"), flowControl,
             tr("How the machine stops the line while it cannot take more; "
                "the machine uses hardware (RTS/CTS)"));

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(device, &QComboBox::currentTextChanged, this, &PortSettingsDialog::updateOk);
    connect(baudRate, &QComboBox::currentTextChanged, this, &PortSettingsDialog::updateOk);
    updateOk();

    connect(&reread_, &QTimer::timeout, this, &PortSettingsDialog::rereadDevices);
    reread_.start(kRereadMs);
}

SerialSettings PortSettingsDialog::settings() const
{
    SerialSettings chosen;
    chosen.device = deviceNamed(device->currentText());
    chosen.baudRate = baudRate->currentText().toInt();
    chosen.dataBits = dataBits->currentData().toInt();
    chosen.stopBits = selected<SerialSettings::StopBits>(stopBits);
    chosen.parity = selected<SerialSettings::Parity>(parity);
    chosen.flowControl = selected<SerialSettings::FlowControl>(flowControl);
    return chosen;
}

QString PortSettingsDialog::deviceNamed(const QString &text) const
{
    const QString typed = text.trimmed();
    return captionPaths_.value(typed, typed);
}

void PortSettingsDialog::rereadDevices()
{
    std::vector<machine::PortDescription> found = machine::machineOrder(ports_ ? ports_() : std::vector<machine::PortDescription>{});
    if (found == listed_)
        return;
    QStringList captions;
    for (const machine::PortDescription &port : found) {
        captions << machine::portCaption(port);
        captionPaths_.insert(captions.back(), port.path);
    }

    // The combo box puts another item's text into the field when the item
    // the field showed goes; the field gets back what it held.
    QLineEdit *field = device->lineEdit();
    const QString text = field->text();
    const int caret = field->cursorPosition();
    const int selectionStart = field->selectionStart();
    const int selectionLength = int(field->selectedText().size());

    // Both lists are in the same order, the virtual machine last: drop the
    // devices that went, then put each new one in its place.
    for (int i = device->count() - 2; i >= 0; --i)
        if (!captions.contains(device->itemText(i)))
            device->removeItem(i);
    for (int i = 0; i < captions.size(); ++i)
        if (device->itemText(i) != captions[i])
            device->insertItem(i, captions[i], found[std::size_t(i)].path);
    listed_ = std::move(found);

    if (field->text() != text) {
        field->setText(text);
        if (selectionLength > 0)
            field->setSelection(selectionStart, selectionLength);
        else
            field->setCursorPosition(caret);
    }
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
    PortSettingsDialog dialog(current, parent(), ports);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.settings();
}

void MachineDialogs::prepareDialogs(Ahead &ahead)
{
    // The system's devices are read first: on a worker thread, meanwhile.
    ahead.add([this] {
        if (auto *system = ports.target<machine::SystemPorts>())
            system->prepare();
    });
    QtDialogs::prepareDialogs(ahead);
}

void MachineDialogs::preparePortSettings(Ahead &ahead)
{
    // Drawn with no devices of the system's: the reading may not have ended.
    drawDialogAhead(ahead, [this] {
        return new PortSettingsDialog(SerialSettings(), parent(),
                                      [] { return std::vector<machine::PortDescription>(); });
    });
}

} // namespace perciva
