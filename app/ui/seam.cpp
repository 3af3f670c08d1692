/*
 * Turns plain request structs into modal Qt dialogs and hands the answers back in the seam's own
 * types, so callers need not know Qt's result codes. Each dialog is built on the stack with the
 * active window as parent and marked with the seam property before it runs. ui() chooses between
 * the installed implementation and the real one on every call, so a replacement takes effect at
 * once.
 */
#include "app/ui/seam.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

namespace Seam {

namespace {

QMessageBox::StandardButton toStandard(Button b)
{
    switch (b) {
    case Button::Ok: return QMessageBox::Ok;
    case Button::Cancel: return QMessageBox::Cancel;
    case Button::Yes: return QMessageBox::Yes;
    case Button::No: return QMessageBox::No;
    case Button::Retry: return QMessageBox::Retry;
    case Button::Abort: return QMessageBox::Abort;
    case Button::Ignore: return QMessageBox::Ignore;
    case Button::Help: return QMessageBox::Help;
    }
    // Reached only by a value outside the enumeration; each named button returns above.
    return QMessageBox::Ok;
}

// The order matters to message(): the first button is the default when the request names none, and
// the last is the fallback answer when there is no Cancel. The order on screen is left to Qt.
QList<Button> buttonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return {Button::Ok};
    case Buttons::OkCancel: return {Button::Ok, Button::Cancel};
    case Buttons::YesNo: return {Button::Yes, Button::No};
    case Buttons::YesNoCancel: return {Button::Yes, Button::No, Button::Cancel};
    case Buttons::RetryCancel: return {Button::Retry, Button::Cancel};
    case Buttons::AbortRetryIgnore: return {Button::Abort, Button::Retry, Button::Ignore};
    case Buttons::OkHelp: return {Button::Ok, Button::Help};
    }
    return {Button::Ok};
}

class RealInteraction final : public Interaction
{
public:
    Button message(const MessageRequest &request) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setProperty(kSeamDialogProperty, true);
        box.setWindowTitle(request.title);
        QString text = request.text;
        // CR LF pairs go first; replacing single CRs first would turn each pair into two line
        // breaks.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        box.setText(text);
        switch (request.icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        }
        const QList<Button> all = buttonsOf(request.buttons);
        QMessageBox::StandardButtons standard;
        for (Button b : all)
            standard |= toStandard(b);
        box.setStandardButtons(standard);
        // Without a requested default the first button of the set is used, so YesNo starts on Yes.
        box.setDefaultButton(toStandard(request.defaultButton.value_or(all.first())));
        const int result = box.exec();
        for (Button b : all) {
            if (result == toStandard(b))
                return b;
        }
        // A result that matches no offered button counts as Cancel where there is one, otherwise
        // as the last button: No for YesNo.
        return all.contains(Button::Cancel) ? Button::Cancel : all.last();
    }

    // An accepted empty text comes back as an empty string, which is different from the nullopt of
    // a cancelled dialog.
    std::optional<QString> input(const InputRequest &request) override
    {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setProperty(kSeamDialogProperty, true);
        dialog.setWindowTitle(request.title);
        dialog.setLabelText(request.prompt);
        dialog.setTextValue(request.defaultText);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    }

    // Runs a Qt file dialog from the request. Opening demands an existing file, while saving
    // accepts any name.
    std::optional<QString> file(const FileRequest &request) override
    {
        const QStringList filters = qtFilters(request.filter);
        QFileDialog dialog(QApplication::activeWindow(), request.title, request.initDir);
        dialog.setProperty(kSeamDialogProperty, true);
        // The program asks its own questions about existing files unless the flags say otherwise.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & kOverwritePrompt));
        // A Qt dialog, so the windows can tell its closing from a return to them.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setNameFilters(filters);
        // filterIndex counts from 1, so 2 selects filters.at(1). An index outside the list leaves
        // the dialog's own initial choice. The filters must be set before one can be selected.
        if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
            dialog.selectNameFilter(filters.at(request.filterIndex - 1));
        QString ext = request.defaultExt;
        // Accepts the extension with or without its dot: ".txt" and "txt" both give the suffix
        // "txt".
        if (ext.startsWith(QLatin1Char('.')))
            ext.remove(0, 1);
        dialog.setDefaultSuffix(ext);
        if (request.save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QColor> color(const QColor &initial) override
    {
        QColorDialog dialog(initial, QApplication::activeWindow());
        dialog.setProperty(kSeamDialogProperty, true);
        dialog.setOption(QColorDialog::DontUseNativeDialog, true);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
    }

    bool openUrl(const QString &address) override
    {
        QUrl url = QUrl::fromUserInput(address);
        // An existing path wins over the reading as a web address, which could take a bare file
        // name for a host. The path is made absolute because a file URL needs it.
        if (QFileInfo::exists(address))
            url = QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath());
        return QDesktopServices::openUrl(url);
    }

    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        // The program runs detached and outlives this one. The result tells only whether it
        // started, not how it ended.
        return QProcess::startDetached(program, arguments);
    }
};

RealInteraction &real()
{
    static RealInteraction instance;
    return instance;
}

// Not owned: whoever installs an implementation must keep it alive until another one or nullptr is
// installed.
Interaction *installed = nullptr;

} // namespace

Interaction &ui()
{
    return installed ? *installed : real();
}

void install(Interaction *interaction)
{
    installed = interaction;
}

// Packs the arguments into a request and passes it to the current implementation, so an installed
// one sees the title already filled in.
Button message(const QString &text, Buttons buttons, Icon icon, const QString &title, std::optional<Button> defaultButton)
{
    MessageRequest request;
    request.text = text;
    request.title = title.isEmpty() ? QStringLiteral("Kuriando") : title;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return ui().message(request);
}

// Reads the filter as description and pattern pairs. "Text (*.txt)|*.txt;*.md" becomes "Text
// (*.txt *.md)".
QStringList qtFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Steps over whole pairs; a last part without a partner, such as the one after a trailing bar,
    // is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString name = parts.at(i);
        const qsizetype paren = name.indexOf(QLatin1Char('('));
        // The description's own bracket is cut off, since Qt takes the patterns from the brackets
        // in a filter and they are added again below.
        if (paren >= 0)
            name = name.left(paren).trimmed();
        // Both values go in with one arg call, so a "%2" inside a description is not taken for a
        // placeholder.
        result.append(QStringLiteral("%1 (%2)").arg(name, patterns));
    }
    return result;
}

} // namespace Seam
