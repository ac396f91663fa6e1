#pragma once
// A test that installs a translation, or pretends the desktop's language,
// leaves none behind: the next test meets the program's own English.

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace perciva::testing {

struct LanguageKept {
    const QLocale before = QLocale();
    ~LanguageKept()
    {
        for (QTranslator *t : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QLocale::setDefault(before);
    }
};

} // namespace perciva::testing
