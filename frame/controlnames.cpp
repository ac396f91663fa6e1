#include "controlnames.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace perciva {

void ControlNames::name(std::initializer_list<ControlText> rows)
{
    for (const ControlText &row : rows) {
        Q_ASSERT_X(row.control, "ControlNames::name", row.name ? row.name : "(a caption)");
        if (!row.control)
            continue;
        if (row.name)
            row.control->setAccessibleName(QString::fromUtf8(row.name));
        row.control->setAccessibleDescription(QString::fromUtf8(row.description));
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
