#include "editor/htmled.h"

#include "app/ui/busycursor.h"
#include "app/ui/networkwait.h"
#include "app/ui/seam.h"
#include "app/ui/uienvironment.h"
#include "app/widgets/coolbar.h"
#include "app/ftplib/ftplib.h"
#include "app/ftplib/pictureupload.h"

#include "editor/htmleditengine.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLibrary>
#include <QProgressDialog>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>
#include <set>

namespace {

/** The browser engine's module, loaded once, on first use: next to the program, else where the build made it;
 *  KURIANDO_WEBEDIT_MODULE names another file. Its factory, or none and why in error. */
HtmlEditEngineFactory engineFactory(QString *error)
{
    static QString failure;
    static const HtmlEditEngineFactory factory = []() -> HtmlEditEngineFactory {
        const QString fileName = QStringLiteral(KURIANDO_WEBEDIT_FILE_NAME);
        QStringList candidates;
        const QString chosen = qEnvironmentVariable("KURIANDO_WEBEDIT_MODULE");
        if (!chosen.isEmpty()) {
            candidates.append(chosen);
        } else {
            candidates.append(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(fileName));
            candidates.append(QStringLiteral(KURIANDO_WEBEDIT_BUILD_PATH));
        }
        for (const QString &path : candidates) {
            if (!QFileInfo(path).isFile())
                continue;
            QLibrary module(path);
            if (!module.load()) {
                failure = module.errorString();
                return nullptr;
            }
            if (auto made = reinterpret_cast<HtmlEditEngineFactory>(module.resolve(kHtmlEditEngineFactory)))
                return made;
            failure = module.errorString();
            return nullptr;
        }
        failure = QStringLiteral("Die Datei %1 fehlt.").arg(QDir::toNativeSeparators(candidates.constFirst()));
        return nullptr;
    }();
    if (!factory && error)
        *error = failure;
    return factory;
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

HTMLed::HTMLed(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HTMLed1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Toolbar = new Coolbar(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    layout->addWidget(Toolbar);

    QString why;
    if (const HtmlEditEngineFactory make = engineFactory(&why)) {
        HtmlEditEngine::Reports reports;
        reports.changed = [this](int generation, bool edited, const QString &html, const QStringList &pictures) {
            changed(generation, edited, html, pictures);
        };
        reports.state = [this](bool bold, bool italic, bool underline) { showState(bold, italic, underline); };
        reports.caughtUp = [this](int token) { emit CaughtUp(token); };
        reports.restarted = [this] { SetDocumentHTML(DocumentHTML()); };
        m_engine.reset(make(this, reports));
        View = m_engine->view();
        layout->addWidget(m_engine->widget());
    } else {
        // Without the engine nothing can be edited; the description stays as it was set.
        auto *notice = new QLabel(QStringLiteral("Der Editor kann nicht angezeigt werden, weil sein Browser-Modul nicht geladen "
                                                 "werden konnte:\n\n%1\n\nDie Beschreibung bleibt unverändert.")
                                      .arg(why),
                                  this);
        notice->setObjectName(QStringLiteral("EngineMissing"));
        notice->setWordWrap(true);
        notice->setAlignment(Qt::AlignCenter);
        notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(notice, 1);
        Toolbar->setEnabled(false);
    }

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


HTMLed::~HTMLed() = default;

void HTMLed::SetImageFolder(const QString &folder)
{
    m_imageFolder = folder;
    if (m_engine)
        m_engine->setPictureFolder(folder);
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
    if (m_engine)
        m_engine->show(m_generation, m_original);
}

void HTMLed::run(const QString &script)
{
    if (m_engine)
        m_engine->run(script);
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
    if (!m_engine)
        return;
    using Action = HtmlEditEngine::Action;
    static const std::pair<const char *, Action> actions[] = {
        {"fett", Action::Bold},
        {"kursiv", Action::Italic},
        {"unterstr", Action::Underline},
        {"links", Action::AlignLeft},
        {"mitte", Action::AlignCenter},
        {"rechts", Action::AlignRight},
        {"liste", Action::UnorderedList},
        {"nummern", Action::OrderedList},
        {"undo", Action::Undo},
        {"redo", Action::Redo}};
    m_engine->widget()->setFocus();
    for (const auto &[button, action] : actions) {
        if (key == QLatin1String(button)) {
            m_engine->trigger(action);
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
    m_engine->widget()->setFocus();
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
    if (!m_engine)
        return false;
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
    if (m_engine)
        m_engine->widget()->setFocus();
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
    if (!done && done.error().cause() == Error::Cause::Cancelled) {
        if (closing)
            return;
        progressWindow.hide();
        Seam::message(done.error().message(), Seam::Buttons::Ok, Seam::Icon::Information);
        return;
    }
    if (!done) {
        // No server set, or none reached: nothing went up.
        if (!closing)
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
    // Pictures that went up are shown from the server even when the editor closes now.
    repoint(addresses);
    if (closing)
        return;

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

