#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <functional>

class QWebEngineView;
class QWidget;

/**
 * The browser-engine part of the description editor's control: the view over the program's own editable page, its
 * request gate and its channel to the program. It lives in a module of its own that the program loads when the
 * first editor opens, so that the program starts without the engine's libraries.
 */
class HtmlEditEngine
{
public:
    /** What the page reports, on the GUI thread. */
    struct Reports
    {
        std::function<void(int generation, bool edited, const QString &html, const QStringList &pictures)> changed;
        std::function<void(bool bold, bool italic, bool underline)> state;
        std::function<void(int token)> caughtUp;
        /** The page's engine process ended: the page needs the description again. */
        std::function<void()> restarted;
    };

    /** The engine's own editing commands, as its keys (Ctrl+B ...) carry them out. */
    enum class Action { Bold, Italic, Underline, AlignLeft, AlignCenter, AlignRight, UnorderedList, OrderedList, Undo, Redo };

    virtual ~HtmlEditEngine() = default;

    /** The view, a child of the parent given to the factory; view() is the same widget. */
    virtual QWidget *widget() const = 0;
    virtual QWebEngineView *view() const = 0;
    /** Pictures directly inside folder are the only files the page may load. */
    virtual void setPictureFolder(const QString &folder) = 0;
    /** Shows html under generation; a page still loading shows the newest when it is there. */
    virtual void show(int generation, const QString &html) = 0;
    /** Runs a script of the program's own in the page's program world. */
    virtual void run(const QString &script) = 0;
    virtual void trigger(Action action) = 0;
};

/** The module's one entry point, resolved by name. */
using HtmlEditEngineFactory = HtmlEditEngine *(*)(QWidget *parent, const HtmlEditEngine::Reports &reports);
inline constexpr char kHtmlEditEngineFactory[] = "kuriando_create_html_edit_engine";

/** The canonical path of a file directly inside folder, else "". */
inline QString fileInFolder(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return {};
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || canonicalFolder.isEmpty() || !file.isFile() || QFileInfo(canonical).absolutePath() != canonicalFolder)
        return {};
    return canonical;
}
