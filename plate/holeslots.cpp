// Hole slots: "NEW" opens the next one, "OK" fits every open slot into the
// work area and redraws its marker.

#include "unit2.h"

#include "accessibility.h"
#include "platemath.h"

#include <QLineEdit>
#include <QStringList>
#include <algorithm>
#include <QPushButton>

namespace perciva {

using namespace layout;

namespace {

constexpr int kRowShift = 30;

// Fit one open slot into the work area drawn by `area` and place its marker.
// The values are read in the order the fitting tests them (X2 before X), so a
// refused text stops at the same point: X fitted, Y not, marker not moved.
// True when the slot had to be shortened to fit.
bool fitSlot(TFrameBase &frame, const QWidget *area, const SlotControls &slot)
{
    if (!slot.x->isEnabled())
        return false;
    const std::int64_t width = area->width() / 2;
    const std::int64_t height = area->height() / 2;

    bool shortened = false;
    auto fit = [&](QLineEdit *start, QLineEdit *size, std::int64_t extent) {
        const std::int64_t sizeValue = frame.readInt(size);
        const std::int64_t startValue = frame.readInt(start);
        const plate::AxisFit fitted = plate::fitAxis(startValue, sizeValue, extent);
        shortened = shortened || fitted.sizeChanged;
        if (fitted.sizeChanged)
            frame.writeInt(size, fitted.size);
        if (fitted.startChanged)
            frame.writeInt(start, fitted.start);
    };
    fit(slot.x, slot.x2, width);
    fit(slot.y, slot.y2, height);

    const plate::Box box = plate::markerBox(
        area->x(), area->y(), frame.readInt(slot.x), frame.readInt(slot.y),
        frame.readInt(slot.x2), frame.readInt(slot.y2), slot.captionPanel == nullptr);
    slot.marker->setGeometry(box.left, box.top, box.width, box.height);
    if (slot.captionPanel)
        slot.captionPanel->setText(slot.z->text());
    return shortened;
}

// Every open slot fitted and drawn, the plate view described again; the
// slots that had to be shortened, in the order validate fits them.
QList<SlotControls> fitOpenSlots(TFrame2 &frame)
{
    QList<SlotControls> shortened;
    for (const SlotControls &slot : frame.fittedSlots())
        if (fitSlot(frame, frame.Shape1, slot))
            shortened << slot;
    accessibility::describePlateView(frame);
    return shortened;
}

// What OK says of a slot it shortened: its size and place as they now are,
// in the words of the plate view's description.
QString shortenedWords(const TFrame2 &frame, const SlotControls &slot)
{
    const QString size = TFrame2::tr("%1 x %2 mm at %3, %4")
                             .arg(slot.x2->text(), slot.y2->text(), slot.x->text(), slot.y->text());
    if (!slot.captionPanel)
        return TFrame2::tr("the circle shortened to %1").arg(size);
    const int hole = slot.x == frame.slotHole1().x ? 1 : 2;
    return TFrame2::tr("Hole %1 shortened to %2").arg(hole).arg(size);
}

} // namespace

// After NEW the next key types a value rather than pressing a button again
// (NEW disables itself, DEL would close the row just opened).
void typeNext(QLineEdit *edit)
{
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
}

SlotControls TFrame2::slotHole1() const
{
    return {xtrou, ytrou, xtroufin, ytroufin, ztrou, trou1, trou1};
}

SlotControls TFrame2::slotHole2() const
{
    return {xtrou1, ytrou1, xtroufin1, ytroufin1, ztrou1, trou2, trou2};
}

void TFrame2::trou(QObject *)
{
    if (!xtrou->isEnabled()) {
        for (QLineEdit *e : slotHole1().edits())
            e->setEnabled(true);
        trou1->show();
        ok->setEnabled(true);
        del->setEnabled(true);
        typeNext(xtrou);
        announce(tr("Hole 1 opened"));
        return;
    }
    if (new_->y() == 80) {
        for (QLineEdit *e : slotHole2().edits())
            moveBy(e, 0, kRowShift);
        trou2->show();
        for (QLineEdit *e : slotHole2().edits())
            e->setEnabled(true);
        new_->setEnabled(false);
    }
    for (QWidget *b : rowShiftButtons())
        moveBy(b, 0, kRowShift);
    typeNext(xtrou1);
    announce(tr("Hole 2 opened"));
}

void TFrame2::validate(QObject *)
{
    fitOpenSlots(*this);
}

// OK runs the fitting of validate itself, to say which holes it shortened.
void TFrame2::okClick(QObject *)
{
    QList<SlotControls> shortened = fitOpenSlots(*this);
    // The holes first, as the rows stand, the circle last.
    std::stable_partition(shortened.begin(), shortened.end(),
                          [](const SlotControls &slot) { return slot.captionPanel != nullptr; });
    int holes = 0;
    bool circle = false;
    for (const SlotControls &slot : fittedSlots()) {
        if (!slot.x->isEnabled())
            continue;
        if (slot.captionPanel)
            ++holes;
        else
            circle = true;
    }
    // The words are the plate arithmetic's, each of them in the translation.
    [[maybe_unused]] static const char *const fittedWords[] = {
        QT_TR_NOOP("Nothing to fit: no hole is open"), QT_TR_NOOP("1 hole fitted"),
        QT_TR_NOOP("2 holes fitted"), QT_TR_NOOP("The circle fitted"),
        QT_TR_NOOP("1 hole and the circle fitted"), QT_TR_NOOP("2 holes and the circle fitted")};
    const QString fitted = tr(plate::fittedText(holes, circle).c_str());
    if (shortened.isEmpty())
        return announce(fitted);
    QStringList words;
    for (const SlotControls &slot : shortened)
        words << shortenedWords(*this, slot);
    announce(tr("%1: %2").arg(fitted, words.join(tr("; "))));
}

// "DEL" closes the last opened hole slot. The full edition zeroes its texts;
// the reduced one keeps them for a later "NEW" and takes "OK" away with hole
// slot 1.
void TFrame2::delClick(QObject *)
{
    if (new_->y() == 110) {
        const SlotControls slot = slotHole2();
        for (QLineEdit *e : slot.edits())
            moveBy(e, 0, -kRowShift);
        trou2->hide();
        for (QLineEdit *e : slot.edits())
            e->setEnabled(false);
        if (!kDelKeepsTexts)
            for (QLineEdit *e : slot.edits())
                writeText(e, QStringLiteral("0"));
        new_->setEnabled(true);
        for (QWidget *b : rowShiftButtons())
            moveBy(b, 0, -kRowShift);
        new_->setFocus(Qt::OtherFocusReason);
        announce(tr("Hole 2 closed"));
        return;
    }
    const SlotControls slot = slotHole1();
    if (!kDelKeepsTexts)
        for (QLineEdit *e : slot.edits())
            writeText(e, QStringLiteral("0"));
    for (QLineEdit *e : slot.edits())
        e->setEnabled(false);
    trou1->hide();
    if (kOkGoesWithHoleSlot1)
        ok->setEnabled(false);
    del->setEnabled(false);
    new_->setFocus(Qt::OtherFocusReason);
    announce(tr("Hole 1 closed"));
}

} // namespace perciva
