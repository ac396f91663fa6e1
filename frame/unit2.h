#pragma once
// TFrame2, the frame of the full edition: every control of the four tabs,
// the frame's private fields and every event handler. The layout and the
// wiring are in unit2.cpp; each handler lives with its subsystem:
//   plate/    geometry, hole slots, circle, pick, logo link and NEW FILE
//   jobfile/  SAVE and LOAD
//   machine/  serial link, control panel, tests and EXECUTE

#include "controls.h"
#include "framebase.h"
#include "platemath.h"
#include "platecontrols.h"
#include "replylog.h"
#include "slots.h"
#include "widgets.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QToolButton;

namespace perciva {

namespace jobfile {
class FullJobReader;
struct JobCheck;
}

class PortDialogs;
class TLazSerial;

// Where a file dialog keeps its filter and the last file chosen.
struct TOpenDialog {
    QString filter;
    QString fileName;
};

class TFrame2 : public TFrameBase, public PlateEditorControls {
    Q_OBJECT
public:
    TFrame2(Dialogs &dialogs, QWidget *parent);
    ~TFrame2() override;

    // The port-settings dialog of READY: the dialogs' own, when they are
    // also PortDialogs (MachineDialogs), or none (READY keeps the settings
    // the component holds, as on Cancel).
    PortDialogs *portDialogs() const;

    // Every edit of this edition that holds a number accepts digits only.
    static constexpr layout::Digits kDigits = layout::Digits::Only;
    // "DEL" zeroes the slot it closes; "OK" stays enabled throughout.
    static constexpr bool kDelKeepsTexts = false;
    static constexpr bool kOkGoesWithHoleSlot1 = false;

    // Page control and tabs.
    QTabWidget *PageControl1;
    QWidget *TabSheet4; // "INIT"
    QWidget *TabSheet1; // "SLICER"
    QWidget *TabSheet2; // "LOG"
    QWidget *TabSheet3; // "CONTROL"
    TPanel *Panel3;

    // SLICER tab, top strip.
    QToolButton *SpeedButton1; // "NEW FILE"
    QToolButton *SpeedButton2; // "SAVE"
    QToolButton *SpeedButton3; // "LOAD"
    QToolButton *SpeedButton4; // "EXIT"
    QPushButton *ToggleBox1;   // "EXECUTE"

    // SLICER tab: the plate editor's controls shared with the reduced
    // edition (PlateEditorControls), and these.
    QLineEdit *xtrou2, *ytrou2, *xtroufin2, *ytroufin2, *ztrou2;
    QPushButton *Button1; // "PICK"
    QPushButton *circle;
    QPushButton *delcircle;
    QPlainTextEdit *Memo1;
    TShape *Shape3;

    // LOG tab.
    QPlainTextEdit *Memo2;
    // "Save log as…" in the log's context menu.
    QAction *saveLogAction;

    // CONTROL tab.
    TGroupBox *GroupBox4;
    TPanel *Panel1;
    QPushButton *Button8; // "READY" / "DISCONNECT"
    QPushButton *Button6, *Button7, *Button5, *Button4; // jog arrows
    QPushButton *ToggleBox2; // "O/I"
    QPushButton *Button2, *Button3; // Z up, Z down
    QPushButton *CLEAR;
    TImage *Shape4;
    QLineEdit *positiononx, *positionony, *positiononz, *ONOFF;
    TPanel *Panel2; // "Waiting for task end"
    QPushButton *stopwaiting; // the way out of the waiting state
    TGroupBox *RadioGroup1;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5,
        *RadioButton6;
    QLineEdit *Edit3;
    QPushButton *Button9; // "START"

    // Components without a window.
    TLazSerial *LazCom;
    TOpenDialog OpenDialog1;

    // Also the device the port-settings dialog is filled in with.
    void useSchoolSettings(const SchoolSettings &school) override;

    SlotControls slotHole1() const;
    SlotControls slotHole2() const;
    SlotControls slotCircle() const;
    // The open-or-not slots in the order validate fits them.
    QList<SlotControls> fittedSlots() const;

    // Plate editor (plate/).
    void xoriginchange(QObject *sender);
    void yoriginchange(QObject *sender);
    void xbar(QObject *sender);
    void ybar(QObject *sender);
    void xchange(QObject *sender);
    void ychange(QObject *sender);
    void centerClick(QObject *sender);
    void trou(QObject *sender);
    void validate(QObject *sender);
    // OK: validate, then a word of what it fitted.
    void okClick(QObject *sender);
    void delClick(QObject *sender);
    void circledraw(QObject *sender);
    void delecircle(QObject *sender);
    // Opening the circle: its row above "DRAW A CIRCLE", its edits enabled,
    // the buttons swapped. DRAW A CIRCLE starts with it; LOAD does it for "+++".
    void openCircle();
    void startpick(QObject *sender);
    void pickonscreen2(QObject *sender);
    void Image1Click(QObject *sender);
    void newfile(QObject *sender);
    // The two-press pick that PICK and DRAW A CIRCLE share: start message,
    // the two waits, the depth prompt. `progress` goes 0, 1, 2, back to 0.
    void pickTwoPoints(const SlotControls &target, const QString &note, std::int32_t &progress,
                       QObject *sender);
    // One wait of a pick: passes while `onetime` equals `presses`, each
    // writing the values a press at the pick point would commit.
    void waitForPress(std::int32_t presses, const std::function<void(plate::PickPoint)> &write,
                      QObject *sender);
    // A press on the work area at `at`, by the mouse or the keys.
    void pressPickPoint(plate::PickPoint at);
    // The pick point set and shown: the cross-hair, the status line and the
    // work area's description.
    void setPickPoint(plate::PickPoint at);
    // A pointer position on the screen as plate millimetres from the work
    // area's corner.
    plate::PickPoint plateUnder(QPoint screen) const;

    // Job files (jobfile/).
    void savefile(QObject *sender);
    void readfile(QObject *sender);
    // LOAD's steps, from the file read whole; whether they ended at the end
    // marker.
    bool applyJob(jobfile::FullJobReader &reader, QObject *sender, const QString &chosen);

    // Machine link (machine/).
    void close(QObject *sender);
    void TabSheet3Show(QObject *sender);
    void Panel1Click(QObject *sender);
    void Test(QObject *sender);
    void LazComRxData(QObject *sender);
    // The virtual machine's start is over: its port open, or the failure.
    void LazComStartEnded(QObject *sender);
    void Button2Click(QObject *sender);
    void Button3Click(QObject *sender);
    void ButtonClick(QObject *sender);
    void ToggleBox2Change(QObject *sender);
    void clearcanva(QObject *sender);
    void ToggleBox1Click(QObject *sender);
    // EXECUTE's question before it sends a file that is not a job.
    bool sendAnyway(const QString &chosen, const jobfile::JobCheck &check);
    // EXECUTE of a plate from the Windows edition: not sent, and why.
    void refuseWindowsPlate(const QString &chosen);
    void ToggleBox1Change(QObject *sender);
    void RadioButton6Change(QObject *sender);
    void Button9Click(QObject *sender);
    void stopwaitingClick(QObject *sender);
    // The log's text to a file the user chooses, as plain UTF-8.
    void saveLogAs(QObject *sender);

private:
    // The log (Memo2) grows at its end only, without moving what the user
    // reads, and stays bounded; what arrives is decoded across reads, so a
    // character or a CR LF split between two reads stays whole.
    void appendToLog(const QByteArray &bytes);
    void addLogLine(const QString &line);
    machine::ReplyLog replyLog;

public:
    // Private fields of the frame (public for the tests that watch them).
    std::int32_t onetime = 0;
    QPoint cursorpos; // the pointer on the screen when a pick or a press last sampled it
    std::int32_t placed = 0;
    // The pick point, in plate millimetres from the work area's corner: where
    // a press would land. The pointer sets it by its place when it moves to
    // another millimetre, the arrow keys by steps.
    std::int32_t xpos = 0;
    std::int32_t ypos = 0;
    QString input;
    std::int32_t xhere = 0;
    std::int32_t yhere = 0;
    std::int32_t zhere = 0;
    // Where the presses of the current pick landed.
    plate::PickPresses presses;
    // How many picks wait, one started inside another's wait included; the
    // keys on the work area move the pick point and press only meanwhile.
    int picksWaiting = 0;
    // Shows the pick point on the plate view while a pick waits.
    QWidget *pickCrossHair = nullptr;

    // Buttons that "NEW" and "DEL" move with hole slot 2's row.
    QList<QWidget *> rowShiftButtons() const;

private:
    void buildSlicerTab();
    void buildLogTab();
    void buildControlTab();
    void wireEvents();
    // The keys on the work area and the cross-hair that shows the pick point.
    void buildPickKeys();
};

} // namespace perciva
