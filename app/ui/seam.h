#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

/**
 * Every modal interaction of the program goes through here: message boxes, input boxes,
 * file dialogs, the colour dialog, opening an address and starting a program.
 * Production shows real dialogs; tests install a scripted implementation.
 */
namespace Seam {

enum class Button { Ok, Cancel, Yes, No, Retry, Abort, Ignore, Help };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore, OkHelp };
enum class Icon { None, Information, Warning, Critical, Question };

struct MessageRequest {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    std::optional<Button> defaultButton;
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

/** File dialog settings; `filter` is in the "Beschreibung (*.ext)|*.ext|..." form. */
struct FileRequest {
    bool save = false;
    QString title;
    QString filter;
    int filterIndex = 1;
    QString defaultExt;
    QString initDir;
    int flags = 0;
};

class Interaction
{
public:
    virtual ~Interaction() = default;
    virtual Button message(const MessageRequest &request) = 0;
    /** The typed text, or nothing when cancelled. */
    virtual std::optional<QString> input(const InputRequest &request) = 0;
    /** The chosen file, or nothing when cancelled. */
    virtual std::optional<QString> file(const FileRequest &request) = 0;
    virtual std::optional<QColor> color(const QColor &initial) = 0;
    /** Opens a web address or a local file with its default program. */
    virtual bool openUrl(const QString &address) = 0;
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
};

/** The installed implementation (the real dialogs unless a test installed another one). */
Interaction &ui();
/** Installs an implementation; nullptr restores the real dialogs. Not owned. */
void install(Interaction *interaction);

/** A message box; an empty title becomes "Kuriando", CR in the text breaks the line. */
Button message(const QString &text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
               const QString &title = QString(), std::optional<Button> defaultButton = std::nullopt);

/** File dialog flag: ask before an existing file is replaced. */
constexpr int kOverwritePrompt = 0x2;

/** Dialogs of the seam carry this property, so a window can tell them from the program's own windows. */
constexpr char kSeamDialogProperty[] = "kuriandoSeamDialog";

/** The filter "A (*.a)|*.a|B|*.b" as Qt's ";;"-separated filter list. */
QStringList qtFilters(const QString &filter);

} // namespace Seam
