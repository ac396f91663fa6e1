#pragma once
// The plate view inside the SLICER group box, laid out the same way for both
// editions; only the track bars and the logo stand elsewhere in the reduced
// one. The circle's ellipse is added by the frame that has it.

#include "controls.h"
#include "platemath.h"
#include "platepicture.h"
#include "trackbar.h"
#include "widgets.h"

#include <QCoreApplication>
#include <QRect>
#include <QSlider>

namespace perciva::plate {

struct PlateViewPlaces {
    QRect trackBar1;
    QRect trackBar2;
    QPoint image1;
};

QImage logoPicture();

template <class Frame>
void buildPlateView(Frame &f, QWidget *box, const PlateViewPlaces &places)
{
    using namespace perciva::layout;
    // Drawn on the group box in this order, later ones over earlier ones.
    const QPoint plateCorner(kPlateLeft, kPlateTop);
    f.Shape2 = plateShape(box, plateCorner);
    f.X = label(box, "X", QCoreApplication::translate("perciva::TFrame2", "X (mm)"), 752, 57);
    f.Y = label(box, "Y", QCoreApplication::translate("perciva::TFrame2", "Y (mm)"), 163, 416);
    f.Image1 = new TImage(box);
    f.Image1->setObjectName(QStringLiteral("Image1"));
    f.Image1->setGeometry(places.image1.x(), places.image1.y(), 186, 120);
    f.Image1->setPicture(&logoPicture); // read once the SLICER tab shows
    f.Image1->setCursor(Qt::PointingHandCursor);
    f.Shape1 = workAreaShape(box, plateCorner);
    f.Z = label(box, "Z", QCoreApplication::translate("perciva::TFrame2", "Z (mm)"), 656, 463);

    f.TrackBar1 = new TTrackBar(Qt::Horizontal, kPlateLeft, box);
    f.TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    f.TrackBar1->setGeometry(places.trackBar1);
    f.TrackBar1->setRange(0, 270);
    f.TrackBar1->setValue(270);
    f.TrackBar1->setTickPosition(QSlider::TicksBelow);
    f.TrackBar1->setTickInterval(10);

    f.TrackBar2 = new TTrackBar(Qt::Vertical, kPlateTop, box);
    f.TrackBar2->setObjectName(QStringLiteral("TrackBar2"));
    f.TrackBar2->setGeometry(places.trackBar2);
    // Minimum at the top, as the plate's y grows downwards; Down raises it.
    f.TrackBar2->setInvertedAppearance(true);
    f.TrackBar2->setInvertedControls(true);
    f.TrackBar2->setRange(0, 150);
    f.TrackBar2->setValue(150);
    f.TrackBar2->setTickPosition(QSlider::TicksBothSides);
    f.TrackBar2->setTickInterval(10);
    // The origin sets a bar's minimum; its ticks stay countable however far
    // below 0 the minimum goes.
    for (TTrackBar *bar : {f.TrackBar1, f.TrackBar2})
        QObject::connect(bar, &QSlider::rangeChanged, bar, [bar](int minimum, int maximum) {
            bar->setTickInterval(perciva::plate::tickInterval(minimum, maximum));
        });

    f.Edit1 = edit(box, "Edit1", QStringLiteral("270"), 752, 73, 40, 33, false, f.kDigits);
    f.Edit2 = edit(box, "Edit2", QStringLiteral("150"), 160, 432, 48, 33, false, f.kDigits);
    f.zedit = edit(box, "zedit", QStringLiteral("0"), 704, 456, 76, 33, true, f.kDigits);

    // The markers are child windows over everything else; a press on one
    // goes through to the work area beneath.
    f.trou1 = holeMarker(box, 0);
    f.trou2 = holeMarker(box, 1);
}

// The column labels over the hole rows of "TROU".
template <class Frame>
void buildColumnLabels(Frame &f, QWidget *box)
{
    using namespace perciva::layout;
    f.Label1 = label(box, "Label1", QCoreApplication::translate("perciva::TFrame2", "X (mm)"), 16, 16);
    f.Label2 = label(box, "Label2", QCoreApplication::translate("perciva::TFrame2", "Y (mm)"), 80, 16);
    f.Label3 = label(box, "Label3", QCoreApplication::translate("perciva::TFrame2", "X2 (mm)"), 144, 16);
    f.Label4 = label(box, "Label4", QCoreApplication::translate("perciva::TFrame2", "Y2 (mm)"), 208, 16);
    f.Label5 = label(box, "Label5", QCoreApplication::translate("perciva::TFrame2", "Z (mm)"), 272, 16);
}

// The events of the plate editor that both editions handle.
template <class Frame>
void wirePlateEditor(Frame &f)
{
    f.wire(f.new_, &QPushButton::clicked, &Frame::trou);
    f.wire(f.ok, &QPushButton::clicked, &Frame::okClick);
    f.wire(f.del, &QPushButton::clicked, &Frame::delClick);
    f.wire(f.xorigin, &QLineEdit::textChanged, &Frame::xoriginchange);
    f.wire(f.yorigin, &QLineEdit::textChanged, &Frame::yoriginchange);
    f.wire(f.center, &QPushButton::clicked, &Frame::centerClick);
    f.wire(f.Edit1, &QLineEdit::textChanged, &Frame::xchange);
    f.wire(f.Edit2, &QLineEdit::textChanged, &Frame::ychange);
    f.wire(f.TrackBar1, &QSlider::valueChanged, &Frame::xbar);
    f.wire(f.TrackBar2, &QSlider::valueChanged, &Frame::ybar);
    f.wire(f.Image1, &TImage::clicked, &Frame::Image1Click);
}

} // namespace perciva::plate
