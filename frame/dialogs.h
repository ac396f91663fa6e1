#pragma once
// Every modal dialog the program shows goes through this interface, so that
// tests can answer them. QtDialogs is the real one.

#include "serialsettings.h"

#include <QPointer>
#include <QString>
#include <optional>

class QFileDialog;
class QWidget;

namespace perciva {

enum class ErrorChoice { Continue, Abort };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message with an OK button.
    virtual void showMessage(const QString &text) = 0;
    // The typed text on OK, defaultText on Cancel.
    virtual QString inputBox(const QString &caption, const QString &prompt,
                             const QString &defaultText) = 0;
    // The chosen file, or nothing when cancelled. filter is "Description|*.ext".
    virtual std::optional<QString> openFile(const QString &filter, const QString &lastFileName) = 0;
    // The chosen folder, or nothing when cancelled.
    virtual std::optional<QString> selectDirectory() = 0;
    // The settings chosen with OK, or nothing when cancelled.
    virtual std::optional<SerialSettings> portSettings(const SerialSettings &current) = 0;
    // The error box: title, message, Continue or Abort.
    virtual ErrorChoice errorBox(const QString &title, const QString &message) = 0;
    // A question with two answers, the second the default (Return and Escape
    // give it): true for the first.
    virtual bool question(const QString &text, const QString &yes, const QString &no) = 0;
    // Makes the Open dialog ahead of the first openFile, where making it
    // takes long; nothing by default.
    virtual void prepareOpenDialog() {}
};

// The dialogs of Qt, parented to a window set after construction. The port
// settings belong to the machine link; this base has none to offer.
//
// The file dialogs are made once and shown again at every use, as the
// window's one Open dialog and one folder dialog. Each Qt file dialog that
// is made, shown and deleted leaves some 10 KiB more of the heap in use
// (glibc counts it in use, so neither trimming nor fewer allocator arenas
// give it back; Qt's pixmap cache stays under 3 KiB); one dialog shown again
// and again leaves about 1 KiB a time, and a day of LOADs and EXECUTEs stays
// where its first hour left it.
class QtDialogs : public Dialogs {
public:
    void setParent(QWidget *parent) { parent_ = parent; }
    QWidget *parent() const { return parent_; }

    void showMessage(const QString &text) override;
    QString inputBox(const QString &caption, const QString &prompt,
                     const QString &defaultText) override;
    std::optional<QString> openFile(const QString &filter, const QString &lastFileName) override;
    std::optional<QString> selectDirectory() override;
    std::optional<SerialSettings> portSettings(const SerialSettings &current) override;
    ErrorChoice errorBox(const QString &title, const QString &message) override;
    bool question(const QString &text, const QString &yes, const QString &no) override;

    // Qt's non-native file dialogs; for tests that drive the real widgets.
    void setNativeFileDialogs(bool native) { native_ = native; }

    // Makes the Open dialog that LOAD and EXECUTE share, and draws it once
    // off the screen, before its first use: making Qt's file dialog and
    // drawing it the first time (its layout, the icon theme's look-ups) take
    // many times longer than showing it again, up to a second on a slow PC.
    void prepareOpenDialog() override;

private:
    // The kept dialog in `kept`, made (again) when there is none yet or it
    // belongs to another window or kind.
    QFileDialog &fileDialog(QPointer<QFileDialog> &kept);

    QWidget *parent_ = nullptr;
    bool native_ = true;
    QPointer<QFileDialog> openDialog_;
    QPointer<QFileDialog> folderDialog_;
};

// "Description (*.ext)|*.ext" as Qt's name filter "Description (*.ext)".
QString qtNameFilter(const QString &filter);

} // namespace perciva
