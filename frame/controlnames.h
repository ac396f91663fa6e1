#pragma once
// The names of a frame's controls, in one table per frame that a screen
// reader and the error messages both read. A row holds the control itself,
// so a row for a control that is not there does not build; a start-time
// check finds an edit the table leaves out.

#include <QHash>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QLineEdit;
class QWidget;

namespace perciva {

// A control named by its own caption (a button's words).
inline constexpr const char *kCaption = nullptr;

// One row: a control, the name a screen reader says for it, where it helps a
// longer description, and for an edit the name a message gives it
// ("Hole 1, X2 (mm)") where it is not the screen reader's.
struct ControlText {
    QWidget *control;
    const char *name;
    const char *description = "";
    QString field = {};
};

class ControlNames {
public:
    // Gives every control of `rows` its name and description, and keeps the
    // name a message gives each edit among them.
    void name(std::initializer_list<ControlText> rows);

    // The name of an edit as a message gives it, as the window shows it:
    // "Hole 1, X2 (mm)", "Origin X (mm)", "Plate Z (mm)"; the object name of
    // an edit the table leaves out.
    QString field(const QLineEdit *edit) const;

    // The object names of the edits of `root` that no row names (the edits
    // inside Qt's own compound controls are theirs, not the frame's).
    QStringList unnamedEdits(const QWidget *root) const;
    // The start-time check: an edit left out is a fault of the table; it
    // stops the program in a debug build and is reported otherwise.
    void checkEveryEditNamed(const QWidget *root) const;

private:
    QHash<const QLineEdit *, QString> fields_;
};

} // namespace perciva
