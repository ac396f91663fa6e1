// "Save log as…": the LOG's text, as the memo shows it, to a file.

#include "unit2.h"

#include "jobio.h"

#include <QDate>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace perciva {

void TFrame2::saveLogAs(QObject *)
{
    // The text as it is: toPlainText() would turn a no-break space into a
    // plain one. Lines end with LF.
    QString text = Memo2->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    const QString suggested =
        QStringLiteral("perciva-log-%1.txt").arg(QDate::currentDate().toString(Qt::ISODate));
    const std::optional<QString> chosen = modal(
        [&] { return dialogs().saveFile(tr("Text files (*.txt)") + QStringLiteral("|*.txt"), suggested); });
    if (!chosen) {
        announce(tr("Nothing saved: no file chosen"));
        return;
    }
    // Written as SAVE writes a job: a file there is replaced only once the
    // new one is whole; a failure raises the error box and the status line
    // says nothing was saved.
    const QByteArray bytes = text.toUtf8();
    const bool replaced = jobfile::writeJobFile(*chosen, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    announce(replaced ? tr("Saved %1 (replaced the file that was there)").arg(*chosen) : tr("Saved %1").arg(*chosen));
}

} // namespace perciva
