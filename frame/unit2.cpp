#include "unit2.h"

#include "accessiblenames.h"
#include "deferredicon.h"
#include "lazserial.h"
#include "plateview.h"
#include "portdialogs.h"
#include "record.h"
#include "schoolchoices.h"
#include "schoolsettings.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace perciva {

using namespace layout;

namespace {

// The buttons are 96 wide, so the lefts 8, 104, 200 and 296 set them edge to edge, and the last
// ends at 392, where EXECUTE begins.
QToolButton *speedButton(QWidget *parent, const char *name, const QString &caption, int left,
                         QStyle::StandardPixmap icon)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setIcon(deferredStandardIcon(icon));
    b->setIconSize(QSize(16, 16));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setGeometry(left, 0, 96, 22);
    return b;
}

// Pages appear in the order of the calls. The sheet is made without a parent because addTab gives
// it one, and the tab widget then owns it.
QWidget *tab(QTabWidget *pages, const char *name, const QString &caption)
{
    auto *sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(name));
    pages->addTab(sheet, caption);
    return sheet;
}

} // namespace

TFrame2::TFrame2(Dialogs &dialogs, QWidget *parent) : TFrameBase(dialogs, parent)
{
    setObjectName(QStringLiteral("Frame21"));
    resize(1316, 692);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 0, 1216, 664);
    TabSheet4 = tab(PageControl1, "TabSheet4", tr("INIT"));
    TabSheet1 = tab(PageControl1, "TabSheet1", tr("SLICER"));
    TabSheet2 = tab(PageControl1, "TabSheet2", tr("LOG"));
    TabSheet3 = tab(PageControl1, "TabSheet3", tr("CONTROL"));
    PageControl1->setCurrentWidget(TabSheet4);

    Panel3 = new TPanel(QString(), palette().color(QPalette::Button), TabSheet4);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *initLayout = new QVBoxLayout(TabSheet4);
    initLayout->setContentsMargins(0, 0, 0, 0);
    initLayout->addWidget(Panel3);

    buildSlicerTab();
    buildLogTab();
    buildControlTab();

    LazCom = new TLazSerial(this);
    LazCom->setObjectName(QStringLiteral("LazCom"));
    // The job files, and beside them the plates pupils lay out in the
    // Windows edition (its test.txt), which LOAD takes in.
    OpenDialog1.filter = tr("Fichiers slicer TVX (*.tavex)|*.tavex") + QLatin1Char('|')
                       + tr("Plates from the Windows edition (*.txt)") + QStringLiteral("|*.txt");

    // Only now, with every control at its designed value, do events reach
    // the handlers: nothing above ran one.
    wireEvents();
    accessibility::makeAccessible(*this);
}

TFrame2::~TFrame2()
{
    // The record's last lines reach the system log, unless it takes none.
    machine::recordFlushed(std::chrono::milliseconds(500));
}

PortDialogs *TFrame2::portDialogs() const
{
    return dynamic_cast<PortDialogs *>(&dialogs());
}

void TFrame2::useSchoolSettings(const SchoolSettings &school)
{
    SerialSettings settings = LazCom->settings();
    settings.device = school.device() == QLatin1String(school::kVirtualMachine.data()) ? kVirtualMachineDevice
                                                                                     : school.device();
    LazCom->setSettings(settings);
    TFrameBase::useSchoolSettings(school);
}

void TFrame2::buildSlicerTab()
{
    QWidget *sheet = TabSheet1;
    SpeedButton1 = speedButton(sheet, "SpeedButton1", tr("NEW FILE"), 8, QStyle::SP_FileIcon);
    SpeedButton2 = speedButton(sheet, "SpeedButton2", tr("SAVE"), 104, QStyle::SP_DialogSaveButton);
    SpeedButton3 = speedButton(sheet, "SpeedButton3", tr("LOAD"), 200, QStyle::SP_DialogOpenButton);
    SpeedButton4 = speedButton(sheet, "SpeedButton4", tr("EXIT"), 296, QStyle::SP_DialogCloseButton);
    ToggleBox1 = new TPressButton(tr("EXECUTE"), sheet);
    ToggleBox1->setObjectName(QStringLiteral("ToggleBox1"));
    ToggleBox1->setGeometry(392, -3, 75, 25);
    ToggleBox1->setCheckable(true);
    // What the last action did, in words; a screen reader speaks each change.
    auto *status = new TStatusLine(sheet);
    status->setGeometry(480, 2, 720, 20);
    setStatusLine(status);

    GroupBox1 = new TGroupBox(tr("TROU"), sheet);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->place(8, 24, 361, 633);
    QWidget *trou = GroupBox1->client();
    plate::buildColumnLabels(*this, trou);

    // Three rows of five edits lying on top of one another at start; the
    // circle's row first so that hole slot 1's lies above it.
    auto row = [&](const char *x, const char *y, const char *x2, const char *y2, const char *z,
                   const QString &y2Text) {
        return std::array<QLineEdit *, 5>{
            edit(trou, x, QStringLiteral("0"), 16, 40, 57, 33, false, kDigits),
            edit(trou, y, QStringLiteral("0"), 80, 40, 57, 33, false, kDigits),
            edit(trou, x2, QStringLiteral("0"), 144, 40, 57, 33, false, kDigits),
            edit(trou, y2, y2Text, 208, 40, 57, 33, false, kDigits),
            edit(trou, z, QStringLiteral("0"), 272, 40, 57, 33, false, kDigits)};
    };
    const QString blankZero = QStringLiteral(" 0");
    std::tie(xtrou2, ytrou2, xtroufin2, ytroufin2, ztrou2) =
        std::tuple_cat(row("xtrou2", "ytrou2", "xtroufin2", "ytroufin2", "ztrou2", blankZero));
    std::tie(xtrou1, ytrou1, xtroufin1, ytroufin1, ztrou1) =
        std::tuple_cat(row("xtrou1", "ytrou1", "xtroufin1", "ytroufin1", "ztrou1", blankZero));
    std::tie(xtrou, ytrou, xtroufin, ytroufin, ztrou) =
        std::tuple_cat(row("xtrou", "ytrou", "xtroufin", "ytroufin", "ztrou", QStringLiteral("0")));

    ok = button(trou, "ok", tr("OK"), 16, 80, 72, 25, true);
    new_ = button(trou, "new", tr("NEW"), 96, 80, 75, 25, true);
    del = button(trou, "del", tr("DEL"), 176, 80, 75, 25, false);
    Button1 = button(trou, "Button1", tr("PICK"), 254, 80, 75, 25, true);
    circle = button(trou, "circle", tr("DRAW A CIRCLE"), 16, 175, 147, 25, true);
    delcircle = button(trou, "delcircle", tr("DELETE CIRCLE"), 178, 175, 151, 23, false);

    Memo1 = new QPlainTextEdit(trou);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(16, 219, 313, 113);
    Memo1->setReadOnly(true);
    // Lines wrap between words only: LOAD may show a file's lines joined into
    // one unbroken line of megabytes, which breaking anywhere would lay out in
    // time growing with the square of its length.
    Memo1->setWordWrapMode(QTextOption::WordWrap);

    GroupBox3 = new TGroupBox(tr("ORIGIN"), trou);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->place(0, 344, 359, 136);
    QWidget *origin = GroupBox3->client();
    Xoriginlabel = label(origin, "Xoriginlabel", QStringLiteral("X"), 72, 0);
    Yoriginlabel = label(origin, "Yoriginlabel", QStringLiteral("Y"), 240, 0);
    xorigin = edit(origin, "xorigin", QStringLiteral("0"), 40, 24, 77, 33, true, kDigits);
    yorigin = edit(origin, "yorigin", QStringLiteral("0"), 208, 24, 80, 33, true, kDigits);
    center = button(origin, "center", tr("center"), 96, 64, 134, 42, true);

    GroupBox2 = new TGroupBox(tr("SLICER"), sheet);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->place(368, 24, 1001, 633);
    QWidget *view = GroupBox2->client();
    plate::buildPlateView(*this, view,
                          {QRect(232, 104, 560, 47), QRect(208, 120, 30, 344), QPoint(384, 0)});
    Shape3 = plate::circleShape(view);
    // Drawn with the shapes: over the work area, under the track bars and
    // every other child window.
    Shape3->stackUnder(TrackBar1);
}

void TFrame2::buildLogTab()
{
    Memo2 = new QPlainTextEdit(TabSheet2);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setGeometry(-2, 0, 1218, 632);
    // The log grows with everything the machine sends: keep no undo history.
    Memo2->setUndoRedoEnabled(false);
    // Wrap between words only: a long reply without spaces is laid out once
    // instead of being broken anywhere, which costs time growing with the
    // square of its length.
    Memo2->setWordWrapMode(QTextOption::WordWrap);
    // The log can be kept: its context menu is the memo's own with "Save log
    // as…" below, offered once the log holds something.
    saveLogAction = new QAction(tr("Save log as\u2026"), Memo2);
    saveLogAction->setObjectName(QStringLiteral("saveLogAction"));
    Memo2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo2, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const std::unique_ptr<QMenu> menu(Memo2->createStandardContextMenu(at));
        menu->addSeparator();
        saveLogAction->setEnabled(!Memo2->document()->isEmpty());
        menu->addAction(saveLogAction);
        menu->exec(Memo2->viewport()->mapToGlobal(at));
    });
}

void TFrame2::buildControlTab()
{
    GroupBox4 = new TGroupBox(tr("Control interface"), TabSheet3);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    auto *fill = new QVBoxLayout(TabSheet3);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(GroupBox4);
    GroupBox4->place(0, 0, 1208, 632);
    QWidget *box = GroupBox4->client();

    Panel1 = new TPanel(QString(), QColor(255, 251, 240), box);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(16, 16, 380, 345);

    auto jog = [&](const char *name, const QString &caption, int tag, int left, int top, int width,
                   int height) {
        QPushButton *b = button(Panel1, name, caption, left, top, width, height, false);
        b->setProperty("Tag", tag);
        return b;
    };
    Button8 = jog("Button8", tr("READY"), 0, 112, 24, 75, 25);
    Button8->setEnabled(true);
    Button6 = jog("Button6", QStringLiteral("\u2191"), 1, 120, 56, 56, 70);
    Button7 = jog("Button7", QStringLiteral("\u2193"), 2, 120, 200, 56, 70);
    Button5 = jog("Button5", QStringLiteral("\u2190"), 3, 48, 136, 66, 54);
    Button4 = jog("Button4", QStringLiteral("\u2192"), 4, 184, 136, 66, 54);
    ToggleBox2 = jog("ToggleBox2", tr("O/I"), 0, 122, 136, 54, 56);
    ToggleBox2->setCheckable(true);
    Button2 = jog("Button2", QStringLiteral("\u2191"), 5, 272, 56, 74, 94);
    Button3 = jog("Button3", QStringLiteral("\u2193"), 6, 272, 168, 74, 94);
    CLEAR = jog("CLEAR", tr("CLEAR"), 0, 112, 280, 75, 25);
    CLEAR->setEnabled(true);
    QFont arrows(QStringLiteral("Noto Sans"));
    arrows.setPixelSize(27);
    for (QPushButton *b : {Button6, Button7, Button5, Button4, Button2, Button3})
        b->setFont(arrows);

    Shape4 = new TImage(box);
    Shape4->setObjectName(QStringLiteral("Shape4"));
    Shape4->setGeometry(432, 56, 540, 300);

    // The position edits stand above the jog trace and clear of it (they end
    // at 51, the trace begins at 56): the first moves run along the trace's
    // top edge and must not lie under them.
    positiononx = edit(box, "positiononx", QStringLiteral("positiononx"), 435, 18, 80, 33, true, Digits::Any);
    positionony = edit(box, "positionony", QStringLiteral("positionony"), 520, 18, 80, 33, true, Digits::Any);
    positiononz = edit(box, "positiononz", QStringLiteral("positiononz"), 608, 18, 80, 33, true, Digits::Any);
    ONOFF = edit(box, "ONOFF", QStringLiteral("ONOFF"), 892, 18, 80, 33, true, Digits::Any);

    Panel2 = new TPanel(tr("Waiting for task end"), QColor(211, 211, 211), box);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(4, 10, 399, 354);
    stopwaiting = button(Panel2, "stopwaiting", tr("Stop waiting"), 289, 318, 100, 26, true);
    stopwaiting->setToolTip(tr("Leave the waiting state without an answer from the machine"));
    Panel2->hide();

    RadioGroup1 = new TGroupBox(tr("TESTS"), box);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->place(5, 383, 396, 193);
    auto *options = new QVBoxLayout(RadioGroup1->client());
    options->setContentsMargins(6, 0, 6, 0);
    options->setSpacing(0);
    auto option = [&](const char *name, const QString &caption) {
        auto *r = new QRadioButton(caption, RadioGroup1->client());
        r->setObjectName(QString::fromLatin1(name));
        r->setFixedHeight(24);
        options->addWidget(r);
        return r;
    };
    RadioButton1 = option("RadioButton1", tr("FILL"));
    RadioButton2 = option("RadioButton2", tr("ALL AREA"));
    RadioButton3 = option("RadioButton3", tr("SIMPLE"));
    RadioButton4 = option("RadioButton4", tr("CALLIBRAGE"));
    RadioButton5 = option("RadioButton5", tr("CALLIBRAGE POINTE"));
    RadioButton6 = option("RadioButton6", tr("TEXT"));
    RadioButton1->setChecked(true);
    Edit3 = new QLineEdit(RadioGroup1->client());
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setFixedHeight(31);
    Edit3->setPlaceholderText(tr("Enter text"));
    Edit3->setEnabled(false);
    options->addWidget(Edit3);
    options->addStretch();

    Button9 = button(box, "Button9", tr("START"), 204, 384, 192, 112, false);
    Panel2->raise(); // when shown it covers the jog pad
}

void TFrame2::wireEvents()
{
    plate::wirePlateEditor(*this);
    wire(circle, &QPushButton::clicked, &TFrame2::circledraw);
    wire(delcircle, &QPushButton::clicked, &TFrame2::delecircle);
    wire(Button1, &QPushButton::clicked, &TFrame2::startpick);
    wire(Shape1, &TShape::mouseDown, &TFrame2::pickonscreen2);
    buildPickKeys();
    wire(SpeedButton1, &QToolButton::clicked, &TFrame2::newfile);
    wire(SpeedButton2, &QToolButton::clicked, &TFrame2::savefile);
    wire(SpeedButton3, &QToolButton::clicked, &TFrame2::readfile);
    wire(SpeedButton4, &QToolButton::clicked, &TFrame2::close);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheet3)
            guard().run([&] { TabSheet3Show(TabSheet3); });
    });
    // When the pupil first turns to the CONTROL tab, while they look at it,
    // the port settings dialog that its READY opens is drawn ahead (first,
    // before the file dialog below). Not at start: its code and pictures
    // are 1 MiB more from the first moment, for a dialog that a lesson on
    // the plate alone never opens.
    auto settings = std::make_shared<QMetaObject::Connection>();
    *settings = connect(PageControl1, &QTabWidget::currentChanged, this, [this, settings](int index) {
        if (PageControl1->widget(index) != TabSheet3)
            return;
        disconnect(*settings);
        if (PortDialogs *port = portDialogs())
            port->preparePortSettings(ahead());
    });
    // When the pupil first turns to another tab, while they look at it, a
    // file dialog is drawn ahead: the first LOAD, SAVE or EXECUTE then finds
    // what Qt makes for one (its parts, the folder's model) done. (Not at
    // start: that would be some MiB more from the first moment.)
    auto prepare = std::make_shared<QMetaObject::Connection>();
    *prepare = connect(PageControl1, &QTabWidget::currentChanged, this, [this, prepare] {
        disconnect(*prepare);
        dialogs().prepareFileDialogs(ahead());
    });
    wire(Panel1, &TPanel::clicked, &TFrame2::Panel1Click);
    wire(Button8, &QPushButton::clicked, &TFrame2::Test);
    wire(LazCom, &TLazSerial::OnRxData, &TFrame2::LazComRxData);
    wire(LazCom, &TLazSerial::StartEnded, &TFrame2::LazComStartEnded);
    wire(Button2, &QPushButton::clicked, &TFrame2::Button2Click);
    wire(Button3, &QPushButton::clicked, &TFrame2::Button3Click);
    for (QPushButton *jogButton : {Button4, Button5, Button6, Button7})
        wire(jogButton, &QPushButton::clicked, &TFrame2::ButtonClick);
    wire(ToggleBox2, &QPushButton::toggled, &TFrame2::ToggleBox2Change);
    wire(CLEAR, &QPushButton::clicked, &TFrame2::clearcanva);
    wire(ToggleBox1, &QPushButton::clicked, &TFrame2::ToggleBox1Click);
    wire(ToggleBox1, &QPushButton::toggled, &TFrame2::ToggleBox1Change);
    wire(RadioButton6, &QRadioButton::toggled, &TFrame2::RadioButton6Change);
    wire(Button9, &QPushButton::clicked, &TFrame2::Button9Click);
    wire(stopwaiting, &QPushButton::clicked, &TFrame2::stopwaitingClick);
    wire(saveLogAction, &QAction::triggered, &TFrame2::saveLogAs);
    // What the status line says of an action stopped by an error.
    setFailureWords(SpeedButton2, tr("Nothing saved"));
    setFailureWords(SpeedButton3, tr("LOAD stopped"));
    setFailureWords(ToggleBox1, tr("Nothing sent"));
    setFailureWords(saveLogAction, tr("Nothing saved"));
}

// The last member is null for the circle, so code that walks fittedSlots must expect a null there.
SlotControls TFrame2::slotCircle() const
{
    return {xtrou2, ytrou2, xtroufin2, ytroufin2, ztrou2, Shape3, nullptr};
}

// Built anew at each call from the member pointers, so it is of use only after the SLICER tab has
// been built. The circle comes first, then the holes.
QList<SlotControls> TFrame2::fittedSlots() const
{
    return {slotCircle(), slotHole1(), slotHole2()};
}

// The four buttons of the row at height 80, just under the edits; the two circle buttons at 175
// are left out.
QList<QWidget *> TFrame2::rowShiftButtons() const
{
    return {new_, ok, del, Button1};
}

} // namespace perciva
