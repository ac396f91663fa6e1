/*
 * Builds the reduced edition's frame in one constructor, controls first and behaviour after. The
 * controls go into members that the handlers, the wiring and the accessibility pass read later, so
 * they must exist before any of those run. The two lists at the end tell the handlers which hole
 * slots and which row buttons this edition has.
 */
#include "unit2.h"

#include "accessiblenames.h"
#include "plateview.h"

#include <QSlider>

namespace perciva {

using namespace layout;

TFrame2::TFrame2(Dialogs &dialogs, QWidget *parent) : TFrameBase(dialogs, parent)
{
    setObjectName(QStringLiteral("Frame21"));
    resize(1217, 686);

    GroupBox1 = new TGroupBox(tr("TROU"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->place(24, 8, 361, 633);
    QWidget *trou = GroupBox1->client();
    plate::buildColumnLabels(*this, trou);

    // Both hole rows are made at the same top, 40. delClick moves slot 2's edits up by 30 when it
    // closes that slot.
    auto hole = [&](const char *name, const QString &text, int left) {
        return edit(trou, name, text, left, 40, 57, 33, false, kDigits);
    };
    const QString zero = QStringLiteral("0");
    // Hole slot 2's row first, so that slot 1's lies above it.
    xtrou1 = hole("xtrou1", zero, 16);
    ytrou1 = hole("ytrou1", zero, 80);
    xtroufin1 = hole("xtroufin1", zero, 144);
    ytroufin1 = hole("ytroufin1", QStringLiteral(" 0"), 208);
    ztrou1 = hole("ztrou1", zero, 272);
    xtrou = hole("xtrou", zero, 16);
    ytrou = hole("ytrou", zero, 80);
    xtroufin = hole("xtroufin", zero, 144);
    ytroufin = hole("ytroufin", zero, 208);
    ztrou = hole("ztrou", zero, 272);

    ok = button(trou, "ok", tr("OK"), 16, 80, 80, 25, false);
    // The top of NEW doubles as state: delClick takes 110, which is this 80 plus a row shift of
    // 30, to mean that hole slot 2 is open. A new top here needs the same change in that test.
    new_ = button(trou, "new", tr("NEW"), 136, 80, 75, 25, true);
    del = button(trou, "del", tr("DEL"), 254, 80, 75, 25, false);
    save = button(trou, "save", tr("SAVE"), 8, 528, 152, 80, true);
    loadfile = button(trou, "loadfile", tr("LOAD"), 192, 528, 160, 80, true);

    GroupBox3 = new TGroupBox(tr("ORIGIN"), trou);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->place(0, 303, 359, 169);
    QWidget *origin = GroupBox3->client();
    Xoriginlabel = label(origin, "Xoriginlabel", QStringLiteral("X"), 72, 32);
    Yoriginlabel = label(origin, "Yoriginlabel", QStringLiteral("Y"), 240, 32);
    xorigin = edit(origin, "xorigin", zero, 43, 51, 77, 33, true, kDigits);
    yorigin = edit(origin, "yorigin", zero, 208, 51, 80, 33, true, kDigits);
    center = button(origin, "center", tr("center"), 98, 104, 134, 42, true);

    GroupBox2 = new TGroupBox(tr("SLICER"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->place(384, 8, 1001, 633);
    plate::buildPlateView(*this, GroupBox2->client(),
                          {QRect(230, 112, 560, 40), QRect(216, 120, 24, 344), QPoint(384, -8)});
    // What the last action did, in words, under the plate; a screen reader
    // speaks each change.
    auto *status = new TStatusLine(GroupBox2->client());
    status->setGeometry(16, 560, 960, 20);
    setStatusLine(status);

    // The accessibility pass comes last because it searches the frame for buttons; one added after
    // it would not answer to Enter.
    wireEvents();
    accessibility::makeAccessible(*this);
}

void TFrame2::wireEvents()
{
    // Thirteen events: the plate editor's eleven, SAVE and LOAD.
    plate::wirePlateEditor(*this);
    wire(save, &QPushButton::clicked, &TFrame2::savefile);
    wire(loadfile, &QPushButton::clicked, &TFrame2::readfile);
    // What the status line says of an action stopped by an error.
    setFailureWords(save, tr("Nothing saved"));
    setFailureWords(loadfile, tr("LOAD stopped"));
}

QList<SlotControls> TFrame2::fittedSlots() const
{
    return {slotHole1(), slotHole2()};
}

// NEW must be in this list, since delClick tells an open slot 2 by how far NEW has moved.
QList<QWidget *> TFrame2::rowShiftButtons() const
{
    return {new_, ok, del};
}

} // namespace perciva
