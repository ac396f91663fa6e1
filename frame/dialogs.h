#pragma once
// Every modal dialog the program shows goes through this interface, so that
// tests can answer them. QtDialogs is the real one.

#include <QString>
#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace perciva {

class Ahead;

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
    // The chosen folder, or nothing when cancelled. The files that `filter`
    // names ("Description|*.ext") are shown among the folders, not to be
    // chosen.
    virtual std::optional<QString> selectDirectory(const QString &filter) = 0;
    // The file to write, or nothing when cancelled: a name typed or chosen
    // (the dialog asks before it names a file that is there). filter is
    // "Description|*.ext"; suggestedName the name the dialog shows first.
    virtual std::optional<QString> saveFile(const QString &filter, const QString &suggestedName) = 0;
    // The folder the next file dialog opens in (the school's), after which
    // each opens in the folder the last one left; nothing by default.
    virtual void startFileDialogsIn(const QString &folder) {}
    // The error box: title, message, Continue or Abort.
    virtual ErrorChoice errorBox(const QString &title, const QString &message) = 0;
    // A question with two answers, the second the default (Return and Escape
    // give it): true for the first.
    virtual bool question(const QString &text, const QString &yes, const QString &no) = 0;
    // Adds to `ahead` what makes the first dialogs slow to show, done while
    // the window is idle once it shows; nothing by default.
    virtual void prepareDialogs(Ahead &) {}
    // The same for the first file dialog, later; nothing by default.
    virtual void prepareFileDialogs(Ahead &) {}
};

// Adds steps to `ahead` that make a dialog with `make`, draw it once off the
// screen, and drop it: what Qt learns meanwhile (the fonts, the style's
// pictures, a folder's contents) it keeps for the dialogs made later.
void drawDialogAhead(Ahead &ahead, std::function<QWidget *()> make);

// The dialogs of Qt, parented to a window set after construction. The port
// settings belong to the machine link (PortDialogs, machine/portdialogs.h).
//
// Each dialog is made for its one use, as Qt's dialogs are meant to be
// used, and goes once the action that showed it has ended; a file dialog
// opens in the folder the last one left, which Qt remembers. Every dialog
// takes the keyboard as it shows.
class QtDialogs : public Dialogs {
public:
    void setParent(QWidget *parent) { parent_ = parent; }
    QWidget *parent() const { return parent_; }

    void showMessage(const QString &text) override;
    QString inputBox(const QString &caption, const QString &prompt,
                     const QString &defaultText) override;
    std::optional<QString> openFile(const QString &filter, const QString &lastFileName) override;
    std::optional<QString> selectDirectory(const QString &filter) override;
    std::optional<QString> saveFile(const QString &filter, const QString &suggestedName) override;
    void startFileDialogsIn(const QString &folder) override { startFolder_ = folder; }
    ErrorChoice errorBox(const QString &title, const QString &message) override;
    bool question(const QString &text, const QString &yes, const QString &no) override;

    // Qt's non-native file dialogs; for tests that drive the real widgets.
    void setNativeFileDialogs(bool native) { native_ = native; }

    // A message box drawn ahead.
    void prepareDialogs(Ahead &ahead) override;
    // A file dialog drawn ahead: the first file dialog (its layout, the
    // folder's model) takes several times longer than a later one.
    void prepareFileDialogs(Ahead &ahead) override;

private:
    // The file chosen in `dialog` (empty when it gives none), or nothing
    // when cancelled.
    std::optional<QString> runFileDialog(QFileDialog &dialog);
    // The first file dialog opens in the school's folder.
    void startIn(QFileDialog &dialog);

    QWidget *parent_ = nullptr;
    QString startFolder_; // where the next file dialog opens; empty once one has
    bool native_ = true;
};

// "Description (*.ext)|*.ext", pairs one after another, as Qt's name
// filters "Description (*.ext);;...".
QString qtNameFilter(const QString &filter);

} // namespace perciva
