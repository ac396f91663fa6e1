#pragma once
// TFrame2 of the reduced edition: the plate editor without tabs. Two hole
// slots, the origin and work area, the logo link, and SAVE and LOAD of the
// fixed job file. The plate editor's handlers are the full edition's, built
// against this frame; what differs is here (layout, wiring, the constants
// below) and in the job file handlers (jobfile/reducedhandlers.cpp).

#include "controls.h"
#include "framebase.h"
#include "platecontrols.h"
#include "slots.h"
#include "widgets.h"

class QLineEdit;
class QPushButton;
class QSlider;

namespace perciva {

class TFrame2 : public TFrameBase, public PlateEditorControls {
    Q_OBJECT
public:
    TFrame2(Dialogs &dialogs, QWidget *parent);

    // Any text can be typed into every edit of this edition.
    static constexpr layout::Digits kDigits = layout::Digits::Any;
    // "DEL" keeps the texts of the slot it closes; "OK" is enabled exactly
    // while hole slot 1 is open.
    static constexpr bool kDelKeepsTexts = true;
    static constexpr bool kOkGoesWithHoleSlot1 = true;

    // The plate editor's controls (PlateEditorControls), and SAVE and LOAD.
    QPushButton *save;
    QPushButton *loadfile;

    SlotControls slotHole1() const;
    SlotControls slotHole2() const;
    QList<SlotControls> fittedSlots() const;
    QList<QWidget *> rowShiftButtons() const;

    void trou(QObject *sender);
    void validate(QObject *sender);
    // OK: validate, then a word of what it fitted.
    void okClick(QObject *sender);
    void delClick(QObject *sender);
    void savefile(QObject *sender);
    void readfile(QObject *sender);
    void xoriginchange(QObject *sender);
    void yoriginchange(QObject *sender);
    void centerClick(QObject *sender);
    void xchange(QObject *sender);
    void ychange(QObject *sender);
    void xbar(QObject *sender);
    void ybar(QObject *sender);
    void Image1Click(QObject *sender);

private:
    void wireEvents();
};

} // namespace perciva
