/*
 * Turns table rows into translated accessible names and descriptions, and remembers for each line
 * edit the wording that messages use. Lookup and the completeness check read the same map, so the
 * rows must be given first. Several calls add up, and a later row for the same edit replaces its
 * earlier wording.
 */
#include "controlnames.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QWidget>

namespace perciva {

namespace {

QString words(const char *text)
{
    return QCoreApplication::translate("perciva::accessibility", text);
}

} // namespace

void ControlNames::name(std::initializer_list<ControlText> rows)
{
    for (const ControlText &row : rows) {
        Q_ASSERT_X(row.control, "ControlNames::name", row.name ? row.name : "(a caption)");
        if (!row.control)
            continue;
        // The tables mark their words with QT_TR_NOOP, all in the namespace
        // perciva::accessibility; a screen reader says them in the window's
        // language.
        if (row.name)
            row.control->setAccessibleName(words(row.name));
        // An empty description clears one set before; a null pointer is not allowed here, unlike
        // for the name.
        row.control->setAccessibleDescription(*row.description ? words(row.description) : QString());
        // Runs after the name is set, since an edit without its own field text keeps that
        // translated name.
        if (auto *edit = qobject_cast<const QLineEdit *>(row.control))
            fields_.insert(edit, row.field.isEmpty() ? edit->accessibleName() : row.field);
    }
}

QString ControlNames::field(const QLineEdit *edit) const
{
    return fields_.value(edit, edit->objectName());
}

QStringList ControlNames::unnamedEdits(const QWidget *root) const
{
    QStringList unnamed;
    for (const QLineEdit *edit : root->findChildren<QLineEdit *>()) {
        const QWidget *owner = edit->parentWidget();
        if (qobject_cast<const QComboBox *>(owner) || qobject_cast<const QAbstractSpinBox *>(owner))
            continue;
        // Tests for the key, so an edit stored with an empty name still counts as named.
        if (!fields_.contains(edit))
            unnamed << edit->objectName();
    }
    return unnamed;
}

void ControlNames::checkEveryEditNamed(const QWidget *root) const
{
    for (const QString &edit : unnamedEdits(root)) {
        Q_ASSERT_X(false, "ControlNames::checkEveryEditNamed", qPrintable(edit));
        qWarning("control names: no name for the edit %s", qPrintable(edit));
    }
}

} // namespace perciva
