// The description editor's browser engine; built as the module kuriando_webedit, the only part that sees Qt WebEngine.
#include "editor/htmleditengine.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <unistd.h>

// Outside any namespace, as the resource's initialiser is.
static void loadPageResources()
{
    Q_INIT_RESOURCE(htmled);
}

namespace {

// The page every description is shown in; the description itself goes in through the page script.
const QString kShell = QStringLiteral(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body contenteditable=\"true\" spellcheck=\"false\"></body></html>");

/** What the editor's page may load: its own page, data: and the pictures in the picture folder; nothing else. */
class PictureFolderGate : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    QString folder;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        if (url.scheme() == QLatin1String("data"))
            return;
        if (url.isLocalFile() && info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeImage
            && !fileInFolder(url.toLocalFile(), folder).isEmpty())
            return;
        info.block(true);
    }
};

/** The engine's profile of the editor: nothing is kept on disk, no request leaves it unchecked. */
QWebEngineProfile *editorProfile()
{
    static QWebEngineProfile *profile = [] {
        // The engine's sandbox cannot run as root (tests, containers); a normal user always keeps it.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        auto *p = new QWebEngineProfile(QCoreApplication::instance());
        p->setHttpCacheType(QWebEngineProfile::NoCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->setSpellCheckEnabled(false);
        return p;
    }();
    return profile;
}

QString pageScript()
{
    static const QString script = [] {
        loadPageResources();
        QString text;
        for (const QString &name : {QStringLiteral(":/qtwebchannel/qwebchannel.js"), QStringLiteral(":/editor/htmled.js")}) {
            QFile file(name);
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
        }
        return text;
    }();
    return script;
}

/** A JavaScript string literal of text. */
QString jsString(const QString &text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

} // namespace

/** The page's messages to the program, over the web channel. */
class HtmledBridge : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    /** The editor the page works for; empty while the page waits for the next editor. */
    HtmlEditEngine::Reports reports;

    Q_INVOKABLE void changed(int generation, bool edited, const QString &html, const QVariantList &pictures)
    {
        QStringList list;
        for (const QVariant &v : pictures)
            list.append(v.toString());
        if (reports.changed)
            reports.changed(generation, edited, html, list);
    }
    Q_INVOKABLE void state(bool bold, bool italic, bool underline)
    {
        if (reports.state)
            reports.state(bold, italic, underline);
    }
    Q_INVOKABLE void caughtUp(int token)
    {
        if (reports.caughtUp)
            reports.caughtUp(token);
    }
};

namespace {

/** The editor's page: the program's own page loads, nothing navigates away from it. */
class HtmledPage : public QWebEnginePage
{
public:
    explicit HtmledPage(QWebEngineProfile *profile)
        : QWebEnginePage(profile, profile)
    {
        setUrlRequestInterceptor(&gate);
        QWebEngineSettings *s = settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
        s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
        s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        s->setAttribute(QWebEngineSettings::WebGLEnabled, false);
        // The engine's own default font, so that no style of the page's goes into what the user formats.
        s->setFontFamily(QWebEngineSettings::StandardFont, QStringLiteral("DejaVu Sans"));
        s->setFontSize(QWebEngineSettings::DefaultFontSize, 13);
        auto *channel = new QWebChannel(this);
        channel->registerObject(QStringLiteral("kuriando"), &bridge);
        setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    }
    PictureFolderGate gate;
    HtmledBridge bridge;
    /** The page script runs in it. */
    bool started = false;

    /** A started page of a closed editor, kept for the next one (a new page costs an engine process start). */
    static HtmledPage *&spare()
    {
        static HtmledPage *page = nullptr;
        return page;
    }
    static void dropSpare()
    {
        delete spare();
        spare() = nullptr;
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        // Only a load of the program's own (setHtml) is typed; links, refreshes, forms and frames are not.
        return isMainFrame && type == NavigationTypeTyped && url.scheme() == QLatin1String("data");
    }
};

class WebEditEngine final : public HtmlEditEngine
{
public:
    WebEditEngine(QWidget *parent, const Reports &reports)
    {
        m_view = new QWebEngineView(parent);
        m_view->setObjectName(QStringLiteral("View"));
        m_view->setAccessibleName(QStringLiteral("Beschreibung"));
        if (HtmledPage *kept = HtmledPage::spare()) {
            HtmledPage::spare() = nullptr;
            m_page = kept;
            m_started = true;
        } else {
            m_page = new HtmledPage(editorProfile());
            // Before the application's objects go, so that no page outlives the profile.
            static const bool once = (qAddPostRoutine(&HtmledPage::dropSpare), true);
            Q_UNUSED(once);
        }
        m_page->bridge.reports = reports;
        m_view->setPage(m_page);
        QObject::connect(m_page, &QWebEnginePage::loadFinished, m_view, [this](bool ok) {
            if (ok && m_loading)
                start();
        });
        // A page whose engine process ended starts again with the description as it was last reported.
        QObject::connect(m_page, &QWebEnginePage::renderProcessTerminated, m_view, [this] {
            m_started = false;
            m_page->started = false;
            m_loading = false;
            if (m_page->bridge.reports.restarted)
                m_page->bridge.reports.restarted();
        });

        // The engine's own menu offers to leave the page or look into it; this one only edits.
        m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
        const std::pair<QWebEnginePage::WebAction, const char *> menu[] = {
            {QWebEnginePage::Undo, "Rückgängig"},   {QWebEnginePage::Redo, "Wiederholen"}, {QWebEnginePage::Cut, "Ausschneiden"},
            {QWebEnginePage::Copy, "Kopieren"},     {QWebEnginePage::Paste, "Einfügen"},   {QWebEnginePage::SelectAll, "Alles auswählen"}};
        for (const auto &[action, caption] : menu) {
            auto *item = new QAction(QString::fromUtf8(caption), m_view);
            QObject::connect(item, &QAction::triggered, m_page, [page = m_page, a = action] { page->triggerAction(a); });
            m_view->addAction(item);
        }
    }

    ~WebEditEngine() override
    {
        m_page->bridge.reports = {};
        m_page->disconnect(m_view);
        if (m_started && !HtmledPage::spare()) {
            // Kept with an empty description for the next editor.
            run(QStringLiteral("kuriando.start(0, '');"));
            HtmledPage::spare() = m_page;
        } else {
            m_page->deleteLater();
        }
    }

    QWidget *widget() const override { return m_view; }
    QWebEngineView *view() const override { return m_view; }

    void setPictureFolder(const QString &folder) override
    {
        m_folder = folder;
        m_page->gate.folder = folder;
    }

    void show(int generation, const QString &html) override
    {
        m_generation = generation;
        m_html = html;
        if (m_started)
            run(QStringLiteral("kuriando.start(%1, %2);").arg(m_generation).arg(jsString(m_html)));
        else if (!m_loading)
            load();
    }

    void run(const QString &script) override
    {
        m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld);
    }

    void trigger(Action action) override
    {
        static const std::pair<Action, QWebEnginePage::WebAction> actions[] = {
            {Action::Bold, QWebEnginePage::ToggleBold},
            {Action::Italic, QWebEnginePage::ToggleItalic},
            {Action::Underline, QWebEnginePage::ToggleUnderline},
            {Action::AlignLeft, QWebEnginePage::AlignLeft},
            {Action::AlignCenter, QWebEnginePage::AlignCenter},
            {Action::AlignRight, QWebEnginePage::AlignRight},
            {Action::UnorderedList, QWebEnginePage::InsertUnorderedList},
            {Action::OrderedList, QWebEnginePage::InsertOrderedList},
            {Action::Undo, QWebEnginePage::Undo},
            {Action::Redo, QWebEnginePage::Redo}};
        for (const auto &[mine, engines] : actions) {
            if (mine == action) {
                m_page->triggerAction(engines);
                return;
            }
        }
    }

private:
    void load()
    {
        m_loading = true;
        const QString folder = m_folder.isEmpty() ? QDir::tempPath() : m_folder;
        m_page->setHtml(kShell, QUrl::fromLocalFile(QDir(folder).absolutePath() + QLatin1Char('/')));
    }

    void start()
    {
        m_loading = false;
        m_started = true;
        m_page->started = true;
        run(pageScript() + QStringLiteral("kuriando.start(%1, %2);").arg(m_generation).arg(jsString(m_html)));
    }

    QWebEngineView *m_view = nullptr;
    HtmledPage *m_page = nullptr;
    QString m_folder;
    int m_generation = 0;
    QString m_html;
    bool m_loading = false;
    bool m_started = false;
};

} // namespace

extern "C" Q_DECL_EXPORT HtmlEditEngine *kuriando_create_html_edit_engine(QWidget *parent, const HtmlEditEngine::Reports &reports)
{
    return new WebEditEngine(parent, reports);
}

#include "htmleditengine.moc"
