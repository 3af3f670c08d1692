#include "editor/htmled.h"

#include "app/ui/busycursor.h"
#include "app/ui/networkwait.h"
#include "app/ui/seam.h"
#include "app/ui/uienvironment.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/tabfocus.h"
#include "app/ftplib/ftplib.h"
#include "app/ftplib/pictureupload.h"
#include "editor/htmlfragment.h"

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProgressDialog>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>
#include <QVBoxLayout>

#include <set>

namespace {

QImage placeholderPicture(const QString &kind, const QFont &font)
{
    const QString text = QStringLiteral("[") + kind + QStringLiteral("]");
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 12, metrics.height() + 6, QImage::Format_ARGB32);
    image.fill(QColor(0xee, 0xee, 0xee));
    QPainter painter(&image);
    painter.setPen(QColor(0x88, 0x88, 0x88));
    painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
    painter.setFont(font);
    painter.setPen(QColor(0x44, 0x44, 0x44));
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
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
    Edit = new QTextEdit(this);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setAcceptRichText(true);
    // Tab moves on, as in every form of the program: the description cannot hold a tab character, and a page
    // would show it as one space.
    TabFocus::moveOnByTab(Edit);
    layout->addWidget(Toolbar);
    layout->addWidget(Edit);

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
    connect(Edit, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat &) { showCharFormat(); });
}

QString HTMLed::DocumentHTML() const
{
    if (!Edit->document()->isModified())
        return m_original;
    return HtmlFragment::write(*Edit->document(), m_raw);
}

void HTMLed::SetDocumentHTML(const QString &html)
{
    m_original = html;
    const HtmlFragment::Protected prepared = HtmlFragment::protect(html);
    m_raw = prepared.raw;
    QTextDocument *document = Edit->document();
    document->clear();
    for (int i = 0; i < prepared.raw.size(); ++i)
        document->addResource(QTextDocument::ImageResource, QUrl(HtmlFragment::kRawPrefix + QString::number(i)),
                              placeholderPicture(prepared.kinds.at(i), font()));
    Edit->setHtml(prepared.html);
    document->clearUndoRedoStacks();
    document->setModified(false);
    showCharFormat();
}

void HTMLed::Toolbar_ButtonClick(int, const QString &key)
{
    QTextCharFormat format;
    if (key == QLatin1String("fett")) {
        format.setFontWeight(Toolbar->ButtonByKey(key)->isChecked() ? QFont::Bold : QFont::Normal);
        Edit->mergeCurrentCharFormat(format);
    } else if (key == QLatin1String("kursiv")) {
        format.setFontItalic(Toolbar->ButtonByKey(key)->isChecked());
        Edit->mergeCurrentCharFormat(format);
    } else if (key == QLatin1String("unterstr")) {
        format.setFontUnderline(Toolbar->ButtonByKey(key)->isChecked());
        Edit->mergeCurrentCharFormat(format);
    } else if (key == QLatin1String("farbe")) {
        if (const auto color = Seam::ui().color(Edit->textColor()))
            Edit->setTextColor(*color);
    } else if (key == QLatin1String("links")) {
        setAlignment(Qt::AlignLeft, true);
    } else if (key == QLatin1String("mitte")) {
        setAlignment(Qt::AlignHCenter, false);
    } else if (key == QLatin1String("rechts")) {
        setAlignment(Qt::AlignRight, false);
    } else if (key == QLatin1String("liste")) {
        toggleList(false);
    } else if (key == QLatin1String("nummern")) {
        toggleList(true);
    } else if (key == QLatin1String("link")) {
        insertLink();
    } else if (key == QLatin1String("bild")) {
        Seam::FileRequest request;
        request.title = QStringLiteral("Bild einfügen");
        request.filter = QStringLiteral("Bilder (*.png;*.jpg;*.jpeg;*.gif;*.bmp)|*.png;*.jpg;*.jpeg;*.gif;*.bmp|Alle Dateien (*.*)|*.*");
        if (const auto path = Seam::ui().file(request))
            InsertPictureFile(*path);
    } else if (key == QLatin1String("undo")) {
        Edit->undo();
    } else if (key == QLatin1String("redo")) {
        Edit->redo();
    }
    Edit->setFocus();
}

void HTMLed::showCharFormat()
{
    const QTextCharFormat format = Edit->currentCharFormat();
    Toolbar->ButtonByKey(QStringLiteral("fett"))->setChecked(format.fontWeight() >= QFont::DemiBold);
    Toolbar->ButtonByKey(QStringLiteral("kursiv"))->setChecked(format.fontItalic());
    Toolbar->ButtonByKey(QStringLiteral("unterstr"))->setChecked(format.fontUnderline());
}

void HTMLed::setAlignment(Qt::Alignment alignment, bool clear)
{
    QTextCursor cursor = Edit->textCursor();
    QTextBlockFormat format = cursor.blockFormat();
    if (clear)
        format.clearProperty(QTextFormat::BlockAlignment);
    else
        format.setAlignment(alignment);
    cursor.setBlockFormat(format);
}

void HTMLed::toggleList(bool ordered)
{
    QTextCursor cursor = Edit->textCursor();
    if (QTextList *list = cursor.currentList()) {
        const bool sameKind = (list->format().style() == QTextListFormat::ListDecimal) == ordered;
        if (sameKind) {
            // Leave the list: every selected block goes back to a plain paragraph.
            const QTextBlock last = Edit->document()->findBlock(cursor.selectionEnd());
            for (QTextBlock b = Edit->document()->findBlock(cursor.selectionStart()); b.isValid(); b = b.next()) {
                if (QTextList *l = b.textList())
                    l->remove(b);
                QTextCursor bc(b);
                QTextBlockFormat bf = b.blockFormat();
                bf.setIndent(0);
                bc.setBlockFormat(bf);
                if (b == last)
                    break;
            }
            return;
        }
        QTextListFormat format = list->format();
        format.setStyle(ordered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
        list->setFormat(format);
        return;
    }
    cursor.createList(ordered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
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
    QTextCursor cursor = Edit->textCursor();
    const QTextCharFormat before = cursor.charFormat();
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(address->trimmed());
    link.setForeground(Edit->palette().link());
    link.setFontUnderline(true);
    if (cursor.hasSelection()) {
        cursor.mergeCharFormat(link);
        return;
    }
    QTextCharFormat inserted = before;
    inserted.merge(link);
    cursor.insertText(address->trimmed(), inserted);
    // Typing on after the link is no part of it.
    QTextCharFormat plain = before;
    plain.setAnchor(false);
    plain.clearProperty(QTextFormat::AnchorHref);
    Edit->setCurrentCharFormat(plain);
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
    QTextImageFormat image;
    image.setName(QUrl::fromLocalFile(target).toString());
    Edit->textCursor().insertImage(image);
    return true;
}

QString HTMLed::localPictureOf(const QString &src) const
{
    if (m_imageFolder.isEmpty())
        return {};
    const QUrl url(src);
    const QString path = url.isLocalFile() ? url.toLocalFile() : (QFileInfo(src).isAbsolute() ? src : QString());
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    const QString folder = QFileInfo(m_imageFolder).canonicalFilePath();
    if (canonical.isEmpty() || folder.isEmpty() || !file.isFile() || QFileInfo(canonical).absolutePath() != folder)
        return {};
    return canonical;
}

QStringList HTMLed::localPictures() const
{
    QStringList paths;
    std::set<QString> seen;
    for (QTextBlock b = Edit->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString path = localPictureOf(format.toImageFormat().name());
            if (!path.isEmpty() && seen.insert(path).second)
                paths.append(path);
        }
    }
    return paths;
}

int HTMLed::PictureCount() const
{
    return int(localPictures().size());
}

void HTMLed::repointPicture(const QString &localPath, const QString &src)
{
    QTextDocument *document = Edit->document();
    // The editor keeps showing the picture from the local copy.
    document->addResource(QTextDocument::ImageResource, QUrl(src), QImage(localPath));
    QList<QPair<int, int>> ranges;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat() && localPictureOf(fragment.charFormat().toImageFormat().name()) == localPath)
                ranges.append({fragment.position(), fragment.length()});
        }
    }
    for (const auto &range : std::as_const(ranges)) {
        QTextCursor cursor(document);
        cursor.setPosition(range.first);
        cursor.setPosition(range.first + range.second, QTextCursor::KeepAnchor);
        QTextImageFormat format = cursor.charFormat().toImageFormat();
        format.setName(src);
        cursor.setCharFormat(format);
    }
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
    int uploaded = 0;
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
        ++uploaded;
        repointPicture(picture.localPath, *picture.address);
    }
    progressWindow.setValue(progressWindow.maximum());
    progressWindow.hide();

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
