#pragma once
// The main window with scripted dialogs, shown on the offscreen platform, and
// a few ways to act on it as a user would.

#include "scripteddialogs.h"
#include "unit1.h"
#include "unit2.h"

#include <QLineEdit>
#include <QTest>

namespace perciva::testing {

struct Program {
    ScriptedDialogs dialogs;
    TForm1 form{dialogs};
    TFrame2 &f = *form.Frame21;
    int aborts = 0;

    Program()
    {
        f.setAbortAction([this] { ++aborts; });
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("the main window was not exposed");
    }
};

// Replace an edit's text by typing, as a user does: select all, then type
// (an empty text clears the edit with Backspace).
inline void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

} // namespace perciva::testing
