#include "editor/htmled.h"

#include "app/ui/busycursor.h"
#include "app/ui/networkwait.h"
#include "app/ui/seam.h"
#include "app/ui/uienvironment.h"
#include "app/widgets/coolbar.h"
#include "app/ftplib/ftplib.h"
#include "app/ftplib/pictureupload.h"

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressDialog>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <optional>
#include <set>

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

/** The canonical path of a file directly inside folder, else "". */
QString fileInFolder(const QString &path, const QString &folder)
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

/** A double-quoted attribute value as the page writes it. */
QString attributeText(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case 0xa0: out += QStringLiteral("&#160;"); break;
        default: out += c;
        }
    }
    return out;
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

/** A file name that is safe on the server and in an address: letters, digits, ".", "_" and "-". */
QString safeFileName(const QString &name)
{
    QString out;
    for (const QChar c : name)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('.') || c == QLatin1Char('_') || c == QLatin1Char('-')
            ? c
            : QLatin1Char('_');
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    return out.isEmpty() ? QStringLiteral("bild") : out;
}

} // namespace

/** The page's messages to the control, over the web channel. */
class HtmledBridge : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    /** The control the page works for; none while the page waits for the next editor. */
    HTMLed *editor = nullptr;

    Q_INVOKABLE void changed(int generation, bool edited, const QString &html, const QVariantList &pictures)
    {
        QStringList list;
        for (const QVariant &v : pictures)
            list.append(v.toString());
        if (editor)
            editor->changed(generation, edited, html, list);
    }
    Q_INVOKABLE void state(bool bold, bool italic, bool underline)
    {
        if (editor)
            editor->showState(bold, italic, underline);
    }
    Q_INVOKABLE void caughtUp(int token)
    {
        if (editor)
            emit editor->CaughtUp(token);
    }
};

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

HTMLed::HTMLed(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HTMLed1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Toolbar = new Coolbar(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    View = new QWebEngineView(this);
    View->setObjectName(QStringLiteral("View"));
    View->setAccessibleName(QStringLiteral("Beschreibung"));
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
    m_page->bridge.editor = this;
    View->setPage(m_page);
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok && m_loading)
            start();
    });
    // A page whose engine process ended starts again with the description as it was last reported.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this, [this] {
        m_started = false;
        m_page->started = false;
        m_loading = false;
        SetDocumentHTML(DocumentHTML());
    });

    // The engine's own menu offers to leave the page or look into it; this one only edits.
    View->setContextMenuPolicy(Qt::ActionsContextMenu);
    const std::pair<QWebEnginePage::WebAction, const char *> menu[] = {
        {QWebEnginePage::Undo, "Rückgängig"},   {QWebEnginePage::Redo, "Wiederholen"}, {QWebEnginePage::Cut, "Ausschneiden"},
        {QWebEnginePage::Copy, "Kopieren"},     {QWebEnginePage::Paste, "Einfügen"},   {QWebEnginePage::SelectAll, "Alles auswählen"}};
    for (const auto &[action, caption] : menu) {
        auto *item = new QAction(QString::fromUtf8(caption), View);
        connect(item, &QAction::triggered, m_page, [this, a = action] { m_page->triggerAction(a); });
        View->addAction(item);
    }

    layout->addWidget(Toolbar);
    layout->addWidget(View);

    // A button with a picture from the theme shows only it (its tooltip names it), so that the bar fits the window;
    // the first of the names that the theme has is taken, the caption shows where it has none.
    auto add = [this](const char *key, const QString &caption, const QString &tip, bool toggle,
                      std::initializer_list<const char *> icons) {
        QIcon themed;
        for (const char *name : icons) {
            themed = UiEnvironment::themeIcon(QString::fromLatin1(name));
            if (!themed.isNull())
                break;
        }
        return Toolbar->AddButton(QString::fromLatin1(key), caption, tip, toggle, themed, themed.isNull());
    };
    QFont styled = font();
    styled.setBold(true);
    add("fett", QStringLiteral("F"), QStringLiteral("Fett"), true, {"format-text-bold"})->setFont(styled);
    styled.setBold(false);
    styled.setItalic(true);
    add("kursiv", QStringLiteral("K"), QStringLiteral("Kursiv"), true, {"format-text-italic"})->setFont(styled);
    styled.setItalic(false);
    styled.setUnderline(true);
    add("unterstr", QStringLiteral("U"), QStringLiteral("Unterstrichen"), true, {"format-text-underline"})->setFont(styled);
    add("farbe", QStringLiteral("Farbe"), QStringLiteral("Schriftfarbe"), false, {"format-text-color"});
    Toolbar->AddSeparator();
    add("links", QStringLiteral("Links"), QStringLiteral("Linksbündig"), false, {"format-justify-left"});
    add("mitte", QStringLiteral("Mitte"), QStringLiteral("Zentriert"), false, {"format-justify-center"});
    add("rechts", QStringLiteral("Rechts"), QStringLiteral("Rechtsbündig"), false, {"format-justify-right"});
    Toolbar->AddSeparator();
    add("liste", QStringLiteral("Liste"), QStringLiteral("Aufzählung"), false, {"format-list-unordered"});
    add("nummern", QStringLiteral("Nummern"), QStringLiteral("Nummerierung"), false, {"format-list-ordered"});
    Toolbar->AddSeparator();
    add("link", QStringLiteral("Link"), QStringLiteral("Link einfügen"), false, {"insert-link", "internet-web-browser"});
    add("bild", QStringLiteral("Bild"), QStringLiteral("Bild aus einer Datei einfügen"), false, {"insert-image", "image-x-generic"});
    Toolbar->AddSeparator();
    add("undo", QStringLiteral("Rückgängig"), QStringLiteral("Rückgängig"), false, {"edit-undo"});
    add("redo", QStringLiteral("Wiederholen"), QStringLiteral("Wiederholen"), false, {"edit-redo"});

    connect(Toolbar, &Coolbar::ButtonClick, this, &HTMLed::Toolbar_ButtonClick);
    SetDocumentHTML(QString());
}

HTMLed::~HTMLed()
{
    m_page->bridge.editor = nullptr;
    m_page->disconnect(this);
    if (m_started && !HtmledPage::spare()) {
        // Kept with an empty description for the next editor.
        run(QStringLiteral("kuriando.start(0, '');"));
        HtmledPage::spare() = m_page;
    } else {
        m_page->deleteLater();
    }
}

void HTMLed::SetImageFolder(const QString &folder)
{
    m_imageFolder = folder;
    m_page->gate.folder = folder;
}

QString HTMLed::DocumentHTML() const
{
    return m_ready && m_edited ? m_current : m_original;
}

void HTMLed::SetDocumentHTML(const QString &html)
{
    m_original = html;
    m_current.clear();
    m_pictures.clear();
    m_edited = false;
    m_ready = false;
    // Numbers count on across editors, so that a report of a page's earlier editor is never taken for this one's.
    static int generations = 0;
    m_generation = ++generations;
    // A page still loading takes the newest description when it is there.
    if (m_started)
        run(QStringLiteral("kuriando.start(%1, %2);").arg(m_generation).arg(jsString(m_original)));
    else if (!m_loading)
        load();
}

void HTMLed::load()
{
    m_loading = true;
    const QString folder = m_imageFolder.isEmpty() ? QDir::tempPath() : m_imageFolder;
    m_page->setHtml(kShell, QUrl::fromLocalFile(QDir(folder).absolutePath() + QLatin1Char('/')));
}

void HTMLed::start()
{
    m_loading = false;
    m_started = true;
    m_page->started = true;
    run(pageScript() + QStringLiteral("kuriando.start(%1, %2);").arg(m_generation).arg(jsString(m_original)));
}

void HTMLed::run(const QString &script)
{
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

void HTMLed::changed(int generation, bool edited, const QString &html, const QStringList &pictures)
{
    if (generation != m_generation)
        return;
    const bool first = !m_ready;
    m_ready = true;
    m_edited = edited;
    m_current = html;
    m_pictures = pictures;
    if (first)
        emit Ready();
    emit DocumentChanged();
}

void HTMLed::showState(bool bold, bool italic, bool underline)
{
    Toolbar->ButtonByKey(QStringLiteral("fett"))->setChecked(bold);
    Toolbar->ButtonByKey(QStringLiteral("kursiv"))->setChecked(italic);
    Toolbar->ButtonByKey(QStringLiteral("unterstr"))->setChecked(underline);
}

void HTMLed::Toolbar_ButtonClick(int, const QString &key)
{
    // What the engine's editing commands do, as its own keys (Ctrl+B ...) do it.
    static const std::pair<const char *, QWebEnginePage::WebAction> actions[] = {
        {"fett", QWebEnginePage::ToggleBold},
        {"kursiv", QWebEnginePage::ToggleItalic},
        {"unterstr", QWebEnginePage::ToggleUnderline},
        {"links", QWebEnginePage::AlignLeft},
        {"mitte", QWebEnginePage::AlignCenter},
        {"rechts", QWebEnginePage::AlignRight},
        {"liste", QWebEnginePage::InsertUnorderedList},
        {"nummern", QWebEnginePage::InsertOrderedList},
        {"undo", QWebEnginePage::Undo},
        {"redo", QWebEnginePage::Redo}};
    View->setFocus();
    for (const auto &[button, action] : actions) {
        if (key == QLatin1String(button)) {
            m_page->triggerAction(action);
            return;
        }
    }
    if (key == QLatin1String("farbe")) {
        if (const auto color = Seam::ui().color(QColor(Qt::black)))
            run(QStringLiteral("kuriando.command('foreColor', %1);").arg(jsString(color->name())));
    } else if (key == QLatin1String("link")) {
        insertLink();
    } else if (key == QLatin1String("bild")) {
        Seam::FileRequest request;
        request.title = QStringLiteral("Bild einfügen");
        request.filter = QStringLiteral("Bilder (*.png;*.jpg;*.jpeg;*.gif;*.bmp)|*.png;*.jpg;*.jpeg;*.gif;*.bmp|Alle Dateien (*.*)|*.*");
        if (const auto path = Seam::ui().file(request))
            InsertPictureFile(*path);
    }
    View->setFocus();
}

void HTMLed::insertLink()
{
    Seam::InputRequest request;
    request.prompt = QStringLiteral("Adresse des Links:");
    request.title = QStringLiteral("Link einfügen");
    request.defaultText = QStringLiteral("http://");
    const auto address = Seam::ui().input(request);
    if (!address || address->trimmed().isEmpty())
        return;
    run(QStringLiteral("kuriando.link(%1);").arg(jsString(address->trimmed())));
}

bool HTMLed::InsertPictureFile(const QString &path)
{
    QImageReader reader(path);
    if (!reader.canRead()) {
        Seam::message(QStringLiteral("Die Datei\r\r") + QDir::toNativeSeparators(path)
                          + QStringLiteral("\r\rist kein Bild, das eingefügt werden kann."),
                      Seam::Buttons::Ok, Seam::Icon::Warning);
        return false;
    }
    if (m_imageFolder.isEmpty() || !QDir().mkpath(m_imageFolder)) {
        Seam::message(QStringLiteral("Der lokale Bilderordner\r\r") + QDir::toNativeSeparators(m_imageFolder)
                          + QStringLiteral("\r\rkann nicht angelegt werden."),
                      Seam::Buttons::Ok, Seam::Icon::Warning);
        return false;
    }
    const QFileInfo source(path);
    const QString base = safeFileName(source.completeBaseName().isEmpty() ? source.fileName() : source.completeBaseName());
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + safeFileName(source.suffix());
    const QDir folder(m_imageFolder);
    QString target;
    const QByteArray hash = fileHash(path);
    for (int n = 0;; ++n) {
        const QString name = n == 0 ? base + suffix : QStringLiteral("%1_%2%3").arg(base).arg(n).arg(suffix);
        target = folder.absoluteFilePath(name);
        if (!QFileInfo::exists(target)) {
            if (!QFile::copy(path, target)) {
                Seam::message(QStringLiteral("Das Bild konnte nicht in den lokalen Bilderordner kopiert werden:\r\r")
                                  + QDir::toNativeSeparators(target),
                              Seam::Buttons::Ok, Seam::Icon::Warning);
                return false;
            }
            break;
        }
        // The same picture inserted again is kept once.
        if (fileHash(target) == hash)
            break;
    }
    View->setFocus();
    run(QStringLiteral("kuriando.command('insertImage', %1);").arg(jsString(QUrl::fromLocalFile(target).toString())));
    return true;
}

QString HTMLed::localPictureOf(const QString &src) const
{
    const QUrl url(src);
    const QString path = url.isLocalFile() ? url.toLocalFile() : (QFileInfo(src).isAbsolute() ? src : QString());
    return fileInFolder(path, m_imageFolder);
}

QStringList HTMLed::localPictures() const
{
    QStringList paths;
    std::set<QString> seen;
    for (const QString &src : m_pictures) {
        const QString path = localPictureOf(src);
        if (!path.isEmpty() && seen.insert(path).second)
            paths.append(path);
    }
    return paths;
}

int HTMLed::PictureCount() const
{
    return int(localPictures().size());
}

void HTMLed::UploadPictures()
{
    const QStringList pictures = localPictures();
    if (pictures.isEmpty())
        return;
    PictureUpload::Settings settings;
    settings.server = m_ftpServer;
    settings.user = m_ftpUser;
    settings.password = m_ftpPassword;
    settings.serverFolder = m_ftpServerPath;
    settings.webFolder = m_httpPath;
    settings.passive = m_passive;

    // The progress window is there from the connect on; its "Abbrechen" stops the step that runs.
    std::optional<NetworkWait> wait(std::in_place, this, QList<QWidget *>{}, [] { FTPCancel(); });
    QProgressDialog progressWindow(QStringLiteral("Verbinden mit %1...").arg(PictureUpload::splitHost(settings.server).host),
                                   QStringLiteral("Abbrechen"), 0, int(pictures.size()) * 100, this);
    QProgressDialog *progress = &progressWindow;
    progressWindow.setObjectName(QStringLiteral("UploadProgress"));
    progressWindow.setWindowTitle(QStringLiteral("Bilder-Upload"));
    progressWindow.setWindowModality(Qt::ApplicationModal);
    progressWindow.setMinimumDuration(0);
    progressWindow.setAutoReset(false);
    progressWindow.setValue(0);
    connect(&progressWindow, &QProgressDialog::canceled, &*wait, &NetworkWait::cancel);
    PictureUpload::Callbacks callbacks;
    callbacks.cancelRequested = [&wait] { return wait->cancelled(); };
    callbacks.starting = [progress](int index, int count, const QString &name) {
        progress->setLabelText(QStringLiteral("Bild %1 von %2: %3").arg(index + 1).arg(count).arg(name));
        progress->setValue(index * 100);
    };
    callbacks.progress = [progress](int index, int percent) { progress->setValue(index * 100 + percent); };
    const Expected<QList<PictureUpload::Picture>> done = PictureUpload::upload(pictures, settings, callbacks);
    const bool closing = wait->closing();
    wait.reset();
    if (closing)
        return;
    if (!done && done.error().cause() == Error::Cause::Cancelled) {
        progressWindow.hide();
        Seam::message(done.error().message(), Seam::Buttons::Ok, Seam::Icon::Information);
        return;
    }
    if (!done) {
        // No server set, or none reached: nothing went up.
        Seam::message(done.error().message(), Seam::Buttons::Ok, Seam::Icon::Warning);
        return;
    }
    QStringList failed;
    QJsonObject addresses;
    bool cancelled = false;
    for (const PictureUpload::Picture &picture : *done) {
        if (!picture.address && picture.address.error().cause() == Error::Cause::Cancelled) {
            cancelled = true;
            continue;
        }
        if (!picture.address) {
            failed.append(picture.address.error().message());
            continue;
        }
        addresses.insert(picture.localPath, *picture.address);
    }
    progressWindow.setValue(progressWindow.maximum());
    progressWindow.hide();
    repoint(addresses);

    const int uploaded = int(addresses.size());
    if (cancelled) {
        // A cancel is no error: what went up is said, the rest stays local.
        Seam::message(QStringLiteral("Upload abgebrochen.\r\rVon %1 Bildern wurden %2 auf den Server geladen.").arg(pictures.size()).arg(uploaded),
                      Seam::Buttons::Ok, Seam::Icon::Information);
        return;
    }
    if (failed.isEmpty()) {
        Seam::message(uploaded == 1 ? QStringLiteral("Das Bild wurde auf den Server geladen.")
                                    : QStringLiteral("Alle %1 Bilder wurden auf den Server geladen.").arg(uploaded),
                      Seam::Buttons::Ok, Seam::Icon::Information);
        return;
    }
    Seam::message(QStringLiteral("Von %1 Bildern wurden %2 auf den Server geladen.\r\rNicht geladen:\r").arg(pictures.size()).arg(uploaded)
                      + failed.join(QLatin1Char('\r')),
                  Seam::Buttons::Ok, Seam::Icon::Warning);
}

void HTMLed::repoint(const QJsonObject &addresses)
{
    if (addresses.isEmpty())
        return;
    // The page shows the pictures from their web address from now on; the fragment says so at once.
    QJsonObject map;
    for (QString &src : m_pictures) {
        const QString path = localPictureOf(src);
        if (path.isEmpty() || !addresses.contains(path))
            continue;
        const QString web = addresses.value(path).toString();
        map.insert(src, web);
        m_current.replace(QStringLiteral(" src=\"") + attributeText(src) + QLatin1Char('"'),
                          QStringLiteral(" src=\"") + attributeText(web) + QLatin1Char('"'));
        src = web;
    }
    m_edited = true;
    run(QStringLiteral("kuriando.repoint(%1);").arg(QString::fromUtf8(QJsonDocument(map).toJson(QJsonDocument::Compact))));
}

#include "htmled.moc"
