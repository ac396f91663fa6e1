// The port-settings dialog as a pupil meets it: the devices the system knows,
// each saying what it is, USB adapters first and the virtual machine last;
// the list following a device plugged in or pulled out while the dialog is
// open, without touching what the pupil typed; and the fields as a screen
// reader reads them.

#include "portsettingsdialog.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace perciva;
using machine::PortDescription;

namespace {

PortDescription usb(const char *path, const char *description, const char *maker, quint16 vendor,
                    quint16 product)
{
    return {QString::fromLatin1(path), QString::fromLatin1(description), QString::fromLatin1(maker), vendor,
            product};
}

PortDescription builtIn(const char *path)
{
    return {QString::fromLatin1(path), {}, {}, std::nullopt, std::nullopt};
}

// What the system knows, as the seam hands it over: in the system's order.
struct Devices {
    std::vector<PortDescription> now;
    machine::PortLister lister()
    {
        return [this] { return now; };
    }
};

QStringList listed(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QString accessible(QWidget *w, QAccessible::Text what)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(what) : QStringLiteral("(no interface)");
}

// Click into the device field and type, as a pupil does.
void typeDevice(PortSettingsDialog &d, const QString &text)
{
    QLineEdit *field = d.device->lineEdit();
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    QTest::keyClick(field, Qt::Key_End);
    while (!field->text().isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// The list opened with Alt+Down, an item chosen with the arrow keys and
// Enter.
void chooseWithTheKeyboard(PortSettingsDialog &d, int item)
{
    d.device->setFocus();
    QTest::keyClick(d.device, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView *list = d.device->view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < item; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
}

const std::vector<PortDescription> kMachineRoom = {
    builtIn("/dev/ttyS0"),
    usb("/dev/ttyUSB10", "FT232R USB UART", "FTDI", 0x0403, 0x6001),
    builtIn("/dev/ttyS4"),
    usb("/dev/ttyACM0", "Arduino Uno", "Arduino (www.arduino.cc)", 0x2341, 0x0043),
    usb("/dev/ttyUSB2", "USB-Serial Controller", "Prolific Technology Inc.", 0x067b, 0x2303),
};

// The dialog open on the screen, over devices the test plugs in and out.
struct Shown {
    Devices devices;
    PortSettingsDialog d;
    explicit Shown(std::vector<PortDescription> ports, const SerialSettings &current = {})
        : devices{std::move(ports)}, d(current, nullptr, devices.lister())
    {
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            qWarning("the dialog was not exposed");
    }
};

} // namespace

class PortSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void devicesSayWhatTheyAreUsbFirst();
    void sameTextTwiceIsSaidOnce();
    void chosenDeviceGivesItsPath();
    void fieldShowsTheLastChoice_data();
    void fieldShowsTheLastChoice();
    void deviceAppearsAndGoesWhileOpen();
    void typedTextStaysWhileDevicesChange();
    void typedPathIsCompletedOnlyToItself();
    void chosenDeviceThatGoesKeepsItsPath();
    void fieldsAreTiedToTheirLabels();
    void fieldsAreNamedAndDescribed();
};

void PortSettingsTest::devicesSayWhatTheyAreUsbFirst()
{
    Devices devices{kMachineRoom};
    PortSettingsDialog d(SerialSettings{}, nullptr, devices.lister());
    QCOMPARE(listed(d.device), (QStringList{
                                   "/dev/ttyACM0 - Arduino Uno, Arduino (www.arduino.cc), USB 2341:0043",
                                   "/dev/ttyUSB2 - USB-Serial Controller, Prolific Technology Inc., USB 067b:2303",
                                   "/dev/ttyUSB10 - FT232R USB UART, FTDI, USB 0403:6001",
                                   "/dev/ttyS0",
                                   "/dev/ttyS4",
                                   "Virtual machine (simulator window)",
                               }));
    // The default device, not plugged in, stays in the field as it is.
    QCOMPARE(d.device->currentText(), QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(d.device->isEditable());
}

// Some adapters give their maker as their description, or give no product.
void PortSettingsTest::sameTextTwiceIsSaidOnce()
{
    PortDescription noProduct = usb("/dev/ttyUSB0", "CH340", "CH340", 0x1a86, 0);
    noProduct.productId.reset();
    PortDescription noWords = usb("/dev/ttyUSB1", "", "", 0x10c4, 0xea60);
    Devices devices{{noProduct, noWords}};
    PortSettingsDialog d(SerialSettings{}, nullptr, devices.lister());
    QCOMPARE(listed(d.device), (QStringList{"/dev/ttyUSB0 - CH340, USB 1a86", "/dev/ttyUSB1 - USB 10c4:ea60",
                                            "Virtual machine (simulator window)"}));
}

// Chosen from the list, a device shows what it is in the field; OK hands
// back its path. The virtual machine is handed back as itself.
void PortSettingsTest::chosenDeviceGivesItsPath()
{
    Shown shown(kMachineRoom);
    PortSettingsDialog &d = shown.d;
    chooseWithTheKeyboard(d, 1);
    QCOMPARE(d.device->currentText(),
             QStringLiteral("/dev/ttyUSB2 - USB-Serial Controller, Prolific Technology Inc., USB 067b:2303"));
    QCOMPARE(d.settings().device, QStringLiteral("/dev/ttyUSB2"));

    chooseWithTheKeyboard(d, 5);
    QCOMPARE(d.device->currentText(), kVirtualMachineDevice);
    QVERIFY(d.settings().virtualMachine());
    QVERIFY(d.buttons->button(QDialogButtonBox::Ok)->isEnabled());
}

void PortSettingsTest::fieldShowsTheLastChoice_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a listed adapter")
        << "/dev/ttyUSB10" << "/dev/ttyUSB10 - FT232R USB UART, FTDI, USB 0403:6001";
    QTest::newRow("a built-in port") << "/dev/ttyS4" << "/dev/ttyS4";
    QTest::newRow("a device not plugged in") << "/dev/ttyUSB0" << "/dev/ttyUSB0";
    QTest::newRow("a pseudo-terminal") << "/dev/pts/9" << "/dev/pts/9";
    QTest::newRow("the virtual machine") << kVirtualMachineDevice << kVirtualMachineDevice;
}

// Opened again, the dialog shows what OK stored last, and OK without a
// change gives it back.
void PortSettingsTest::fieldShowsTheLastChoice()
{
    QFETCH(QString, device);
    QFETCH(QString, shown);
    Devices devices{kMachineRoom};
    SerialSettings current;
    current.device = device;
    PortSettingsDialog d(current, nullptr, devices.lister());
    QCOMPARE(d.device->currentText(), shown);
    QCOMPARE(d.settings(), current);
}

void PortSettingsTest::deviceAppearsAndGoesWhileOpen()
{
    Shown shown(std::vector<PortDescription>{builtIn("/dev/ttyS0")});
    PortSettingsDialog &d = shown.d;
    Devices &devices = shown.devices;
    QCOMPARE(listed(d.device), (QStringList{"/dev/ttyS0", kVirtualMachineDevice}));

    // The machine's adapter is plugged in: it comes first, within a second.
    devices.now.push_back(usb("/dev/ttyUSB0", "FT232R USB UART", "FTDI", 0x0403, 0x6001));
    QTRY_COMPARE_WITH_TIMEOUT(listed(d.device),
                              (QStringList{"/dev/ttyUSB0 - FT232R USB UART, FTDI, USB 0403:6001", "/dev/ttyS0",
                                           kVirtualMachineDevice}),
                              1000);
    // ... and pulled out again.
    devices.now.pop_back();
    QTRY_COMPARE_WITH_TIMEOUT(listed(d.device), (QStringList{"/dev/ttyS0", kVirtualMachineDevice}), 1000);
    QCOMPARE(d.device->currentText(), QStringLiteral("/dev/ttyUSB0"));
}

void PortSettingsTest::typedTextStaysWhileDevicesChange()
{
    Shown shown(kMachineRoom);
    PortSettingsDialog &d = shown.d;
    Devices &devices = shown.devices;
    // The pupil chose the first adapter, then started typing over it.
    chooseWithTheKeyboard(d, 0);
    typeDevice(d, QStringLiteral("/dev/pts/"));
    QLineEdit *field = d.device->lineEdit();
    QTest::keyClick(field, Qt::Key_Left);
    QCOMPARE(field->cursorPosition(), 8);

    // The adapter the field showed before goes, another one comes.
    devices.now.erase(devices.now.begin() + 3);
    devices.now.push_back(usb("/dev/ttyUSB1", "CP2102", "Silicon Labs", 0x10c4, 0xea60));
    QTRY_COMPARE_WITH_TIMEOUT(d.device->itemText(0), QStringLiteral("/dev/ttyUSB1 - CP2102, Silicon Labs, USB 10c4:ea60"),
                              1000);
    QCOMPARE(field->text(), QStringLiteral("/dev/pts/"));
    QCOMPARE(field->cursorPosition(), 8);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, QStringLiteral("3"));
    QCOMPARE(d.settings().device, QStringLiteral("/dev/pts/3"));
}

// Typing a path is not turned into another device: a device path differs
// by case, and a path typed whole stays as typed.
void PortSettingsTest::typedPathIsCompletedOnlyToItself()
{
    Shown shown(kMachineRoom);
    PortSettingsDialog &d = shown.d;
    typeDevice(d, QStringLiteral("/dev/ttyusb2"));
    QCOMPARE(d.settings().device, QStringLiteral("/dev/ttyusb2"));
    // Completed from the list, what stands in the field is what is used.
    typeDevice(d, QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(d.device->currentText(), QStringLiteral("/dev/ttyUSB10 - FT232R USB UART, FTDI, USB 0403:6001"));
    QCOMPARE(d.settings().device, QStringLiteral("/dev/ttyUSB10"));
    QTest::keyClick(d.device->lineEdit(), Qt::Key_Delete); // the completion
    QCOMPARE(d.settings().device, QStringLiteral("/dev/ttyUSB1"));
}

// The adapter the pupil chose is pulled out: the field still names it, and
// OK hands back its path (the connection then says it is missing).
void PortSettingsTest::chosenDeviceThatGoesKeepsItsPath()
{
    Shown shown(kMachineRoom);
    PortSettingsDialog &d = shown.d;
    chooseWithTheKeyboard(d, 2);
    const QString chosen = d.device->currentText();
    QCOMPARE(chosen, QStringLiteral("/dev/ttyUSB10 - FT232R USB UART, FTDI, USB 0403:6001"));
    shown.devices.now.erase(shown.devices.now.begin() + 1);
    QTRY_COMPARE_WITH_TIMEOUT(d.device->count(), 5, 1000);
    QCOMPARE(d.device->currentText(), chosen);
    QCOMPARE(d.settings().device, QStringLiteral("/dev/ttyUSB10"));
}

// Each field has its label as its buddy: Alt and the label's underlined
// letter take the keyboard there.
void PortSettingsTest::fieldsAreTiedToTheirLabels()
{
    Shown shown(kMachineRoom);
    PortSettingsDialog &d = shown.d;
    QApplication::setActiveWindow(&d);
    const QList<std::pair<QComboBox *, QString>> fields{
        {d.device, "&Device"}, {d.baudRate, "&Baud rate"}, {d.dataBits, "Da&ta bits"},
        {d.stopBits, "&Stop bits"}, {d.parity, "&Parity"}, {d.flowControl, "&Flow control"},
    };
    for (const auto &[field, caption] : fields) {
        auto *label = d.findChild<QLabel *>(field->objectName() + QStringLiteral("Label"));
        QVERIFY2(label, qPrintable(field->objectName()));
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->buddy(), field);
    }
    d.buttons->button(QDialogButtonBox::Ok)->setFocus();
    for (const auto &[field, caption] : fields) {
        const QChar letter = caption.at(caption.indexOf(QLatin1Char('&')) + 1);
        QTest::keyClick(&d, Qt::Key(letter.toUpper().unicode()), Qt::AltModifier);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus == field || (focus && focus == field->lineEdit()), qPrintable(caption));
    }
}

// A screen reader hears each field by its label, not only by its value, and
// what it sets. (On Linux a combo box is named by its value; its label
// comes as the "labelled by" relation. The text fields of the editable ones
// carry the label's name.)
void PortSettingsTest::fieldsAreNamedAndDescribed()
{
    Shown shown(kMachineRoom);
    PortSettingsDialog &d = shown.d;
    const QList<std::pair<QComboBox *, QString>> fields{
        {d.device, "Device"}, {d.baudRate, "Baud rate"}, {d.dataBits, "Data bits"},
        {d.stopBits, "Stop bits"}, {d.parity, "Parity"}, {d.flowControl, "Flow control"},
    };
    QStringList descriptions;
    for (const auto &[field, name] : fields) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(field);
        QVERIFY(face);
        QStringList labels;
        for (const auto &[other, relation] : face->relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        QCOMPARE(labels, QStringList{name});
        const QString description = face->text(QAccessible::Description);
        QVERIFY2(description.size() > 20, qPrintable(name + QStringLiteral(": ") + description));
        descriptions << description;
        if (QLineEdit *text = field->lineEdit()) {
            QCOMPARE(accessible(text, QAccessible::Name), name);
            QCOMPARE(accessible(text, QAccessible::Description), description);
        }
    }
    QVERIFY(descriptions[0].contains(QStringLiteral("virtual machine")));
    QVERIFY(descriptions[1].contains(QStringLiteral("115200")));
    descriptions.removeDuplicates();
    QCOMPARE(descriptions.size(), 6); // one for each setting
}

QTEST_MAIN(PortSettingsTest)
#include "tst_portsettings.moc"
