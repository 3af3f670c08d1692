#include "app/widgets/sevtext.h"

#include "app/core/textfile.h"
#include "app/widgets/tabfocus.h"
#include "app/widgets/widgetutil.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString normalizedLineEnds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QToolButton *makeButton(QWidget *parent, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    // Reachable by Tab like every other control of a form.
    button->setFocusPolicy(Qt::TabFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->hide();
    return button;
}

// The drop-down's popup: a frame, so that a click outside closes it as every popup of Qt does.
class DropDownPopup : public QFrame
{
public:
    DropDownPopup(QWidget *owner, QToolButton *arrow) : QFrame(owner, Qt::Popup), m_arrow(arrow)
    {
        setObjectName(QStringLiteral("listPopup"));
        setFrameShape(QFrame::NoFrame);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        setAttribute(Qt::WA_NoMouseReplay, false);
        QFrame::showEvent(event);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // A click on the arrow only closes the list; replayed, it would open it again at once.
        const QPoint onArrow = m_arrow->mapFromGlobal(event->globalPosition().toPoint());
        if (m_arrow->isVisible() && m_arrow->rect().contains(onArrow))
            setAttribute(Qt::WA_NoMouseReplay);
        QFrame::mousePressEvent(event);
    }

private:
    QToolButton *m_arrow;
};

QString columnCaption(const QString &caption, const QString &key)
{
    // A column without a caption of its own shows its key: a short key as an abbreviation.
    if (!caption.isEmpty() || key.isEmpty())
        return caption;
    if (key.size() <= 3)
        return key.toUpper();
    return key.left(1).toUpper() + key.mid(1);
}

} // namespace

sevText::sevText(QWidget *parent, bool multiLine) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QWidget *edit = nullptr;
    if (multiLine) {
        m_multi = new QPlainTextEdit(this);
        // Tab moves on to the next control, as in every form of the program.
        TabFocus::moveOnByTab(m_multi);
        connect(m_multi, &QPlainTextEdit::textChanged, this, &sevText::Change);
        edit = m_multi;
    } else {
        m_line = new QLineEdit(this);
        connect(m_line, &QLineEdit::textChanged, this, &sevText::Change);
        edit = m_line;
    }
    edit->setObjectName(QStringLiteral("edit"));
    edit->installEventFilter(this);
    setFocusProxy(edit);
    layout->addWidget(edit, 1);

    m_phraseButton = makeButton(this, QStringLiteral("phraseButton"));
    m_phraseButton->setText(QStringLiteral("\u2261"));
    m_phraseButton->setToolTip(QStringLiteral("Gespeicherte Einträge (F10)"));
    m_phraseButton->setAccessibleName(QStringLiteral("Gespeicherte Einträge"));
    connect(m_phraseButton, &QToolButton::clicked, this, &sevText::showPhraseMenu);
    layout->addWidget(m_phraseButton);

    m_listButton = makeButton(this, QStringLiteral("listButton"));
    m_listButton->setArrowType(Qt::DownArrow);
    SetListButtonToolTip(QStringLiteral("Auswahlliste öffnen"));
    connect(m_listButton, &QToolButton::clicked, this, &sevText::ShowList);
    layout->addWidget(m_listButton);

    m_button = makeButton(this, QStringLiteral("button"));
    m_button->setText(QStringLiteral("..."));
    connect(m_button, &QToolButton::clicked, this, &sevText::ClickButton);
    layout->addWidget(m_button);
}

sevText::~sevText() = default;

QString sevText::Text() const
{
    return m_multi ? m_multi->toPlainText() : m_line->text();
}

void sevText::SetText(const QString &text)
{
    if (m_multi)
        m_multi->setPlainText(normalizedLineEnds(text));
    else
        m_line->setText(text);
}

QString sevText::SelText() const
{
    if (m_line)
        return m_line->selectedText();
    QString text = m_multi->textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void sevText::SetSelText(const QString &text)
{
    if (m_line) {
        m_line->insert(text);
        return;
    }
    QTextCursor cursor = m_multi->textCursor();
    cursor.insertText(normalizedLineEnds(text));
    m_multi->setTextCursor(cursor);
}

int sevText::SelStart() const
{
    if (m_line)
        return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
    return m_multi->textCursor().selectionStart();
}

void sevText::SetSelStart(int position)
{
    const int length = int(Text().size());
    position = qBound(0, position, length);
    if (m_line) {
        m_line->setCursorPosition(position);
        return;
    }
    QTextCursor cursor = m_multi->textCursor();
    cursor.setPosition(position);
    m_multi->setTextCursor(cursor);
}

void sevText::SetSelLength(int length)
{
    const int start = SelStart();
    const int end = qBound(start, start + length, int(Text().size()));
    if (m_line) {
        m_line->setSelection(start, end - start);
        return;
    }
    QTextCursor cursor = m_multi->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_multi->setTextCursor(cursor);
}

void sevText::SetReadOnly(bool readOnly)
{
    if (m_line)
        m_line->setReadOnly(readOnly);
    else
        m_multi->setReadOnly(readOnly);
}

bool sevText::ReadOnly() const
{
    return m_line ? m_line->isReadOnly() : m_multi->isReadOnly();
}

void sevText::SetPasswordMode(bool masked)
{
    if (m_line)
        m_line->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void sevText::SetFixedFont(bool fixed)
{
    editor()->setFont(fixed ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : font());
}

void sevText::SetWordWrap(bool wrap)
{
    if (m_multi)
        m_multi->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool sevText::LoadFile(const QString &path)
{
    const TextFile::ReadResult result = TextFile::read(path);
    if (!result)
        return false;
    SetText(*result);
    return true;
}

void sevText::SetButtonVisible(bool visible)
{
    m_button->setVisible(visible);
}

bool sevText::ButtonVisible() const
{
    return !m_button->isHidden();
}

void sevText::SetButtonCaption(const QString &caption)
{
    m_button->setText(caption);
}

void sevText::SetButtonToolTip(const QString &text)
{
    m_button->setToolTip(text);
    m_button->setAccessibleName(text);
}

void sevText::SetListButtonToolTip(const QString &text)
{
    m_listButton->setToolTip(text + QStringLiteral(" (F4)"));
    m_listButton->setAccessibleName(text);
}

void sevText::showEvent(QShowEvent *event)
{
    nameEditor();
    QWidget::showEvent(event);
}

void sevText::nameEditor()
{
    QString name = accessibleName();
    if (name.isEmpty() && parentWidget()) {
        for (const QLabel *label : parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            if (label->buddy() == this) {
                name = label->text();
                name.remove(QLatin1Char('&'));
                name = name.trimmed();
                if (name.endsWith(QLatin1Char(':')))
                    name.chop(1);
                break;
            }
        }
    }
    if (!name.isEmpty())
        editor()->setAccessibleName(name);
}

void sevText::ClickButton()
{
    // The handler may set up the file dialog first; it is shown right after.
    emit ButtonClick();
    if (!m_fileChooser)
        return;
    const std::optional<QString> path = m_fileChooser();
    if (path)
        SetText(*path);
}

void sevText::SetFileDialog(FileChooser chooser)
{
    m_fileChooser = std::move(chooser);
}

void sevText::ensureList()
{
    if (m_list)
        return;
    m_popup = new DropDownPopup(this, m_listButton);
    m_list = new QTreeWidget(m_popup);
    m_list->setObjectName(QStringLiteral("list"));
    m_popup->layout()->addWidget(m_list);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setColumnCount(0);
    // Only named columns have captions to show; a list of plain entries has no header.
    m_list->setHeaderHidden(true);
    m_list->installEventFilter(this);
    m_popup->hide();
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int) {
        chooseFromList(m_list->indexOfTopLevelItem(item));
    });
}

void sevText::chooseFromList(int index)
{
    m_popup->hide();
    editor()->setFocus(Qt::PopupFocusReason);
    if (index >= 0)
        SetListIndex(index);
}

bool sevText::ListShown() const
{
    return m_popup && m_popup->isVisible();
}

void sevText::CloseList()
{
    if (ListShown())
        chooseFromList(-1);
}

void sevText::SetDropDownList(bool enabled)
{
    m_dropDown = enabled;
    if (enabled)
        ensureList();
    m_listButton->setVisible(enabled);
}

void sevText::AddListColumn(const QString &caption, const QString &key, int widthTwips)
{
    ensureList();
    m_listKeys.append(key);
    const int column = int(m_listKeys.size()) - 1;
    m_list->setColumnCount(column + 1);
    m_list->setHeaderHidden(false);
    m_list->headerItem()->setText(column, columnCaption(caption, key));
    m_list->setColumnWidth(column, widthTwips / WidgetUtil::TwipsPerPixel);
}

void sevText::AddListItem(const QString &tabJoinedText)
{
    ensureList();
    const QStringList parts = tabJoinedText.split(QLatin1Char('\t'));
    if (parts.size() > m_list->columnCount())
        m_list->setColumnCount(int(parts.size()));
    new QTreeWidgetItem(m_list, parts);
}

void sevText::ClearList()
{
    m_listKeys.clear();
    m_listIndex = -1;
    if (!m_list)
        return;
    m_list->clear();
    m_list->setColumnCount(0);
    m_list->setHeaderHidden(true);
}

int sevText::ListCount() const
{
    return m_list ? m_list->topLevelItemCount() : 0;
}

int sevText::ListColumnCount() const
{
    return m_list ? m_list->columnCount() : 0;
}

QString sevText::ListItemText(int row, int column) const
{
    if (row < 0 || row >= ListCount())
        return {};
    return m_list->topLevelItem(row)->text(column);
}

int sevText::ListIndex() const
{
    return m_listIndex;
}

void sevText::SetListIndex(int index)
{
    if (index < 0 || index >= ListCount()) {
        m_listIndex = -1;
        return;
    }
    m_listIndex = index;
    m_list->setCurrentItem(m_list->topLevelItem(index));
    SetText(ListItemText(index, ListColumnCount() - 1));
    emit ListClick(index);
}

void sevText::ShowList()
{
    if (!m_list || ListCount() == 0)
        return;
    if (ListShown()) {
        CloseList();
        return;
    }
    int width = 0;
    for (int c = 0; c < m_list->columnCount(); ++c)
        width += m_list->columnWidth(c);
    const int frame = 2 * m_list->frameWidth();
    width = qMax(this->width(), width + frame + m_list->verticalScrollBar()->sizeHint().width());
    const int rowHeight = m_list->sizeHintForRow(0) > 0 ? m_list->sizeHintForRow(0) : fontMetrics().height() + 4;
    int height = (m_list->isHeaderHidden() ? 0 : m_list->header()->sizeHint().height()) + rowHeight * qMin(ListCount(), 10) + frame;
    height = qMax(height, m_list->minimumSizeHint().height());

    // Below the box, above it when there is no room below; always on the screen.
    const QPoint below = mapToGlobal(QPoint(0, this->height()));
    const QPoint above = mapToGlobal(QPoint(0, 0));
    QRect area = screen() ? screen()->availableGeometry() : QRect(below, QSize(width, height));
    width = qMin(width, area.width());
    QPoint at = below;
    if (below.y() + height > area.bottom() + 1) {
        const int roomAbove = above.y() - area.top();
        const int roomBelow = area.bottom() + 1 - below.y();
        if (roomAbove >= height || roomAbove > roomBelow) {
            height = qMin(height, roomAbove);
            at.setY(above.y() - height);
        } else {
            height = roomBelow;
        }
    }
    at.setX(qBound(area.left(), at.x(), area.right() + 1 - width));
    m_popup->setGeometry(QRect(at, QSize(width, height)));

    int current = m_listIndex;
    if (current < 0 || ListItemText(current, ListColumnCount() - 1) != Text()) {
        current = -1;
        for (int row = 0; row < ListCount() && current < 0; ++row) {
            if (ListItemText(row, ListColumnCount() - 1) == Text())
                current = row;
        }
    }
    m_list->setCurrentItem(current >= 0 ? m_list->topLevelItem(current) : m_list->topLevelItem(0));
    if (current >= 0)
        m_list->scrollToItem(m_list->topLevelItem(current));
    m_popup->show();
    m_list->setFocus(Qt::PopupFocusReason);
}

void sevText::updateButtons()
{
    m_phraseButton->setVisible(!m_phraseName.isEmpty() || !m_phraseFile.isEmpty());
}

void sevText::SetPhraseListName(const QString &title)
{
    m_phraseName = title;
    updateButtons();
}

QString sevText::PhraseListName() const
{
    return m_phraseName;
}

void sevText::SetPhraseListFile(const QString &path)
{
    m_phraseFile = path;
    m_phrases.clear();
    const TextFile::ReadResult result = TextFile::read(path);
    // A list that is there but cannot be read is never replaced by this session's few entries.
    m_phraseFileUnreadable = !result && QFileInfo::exists(path);
    if (result) {
        for (const QString &line : TextFile::splitLines(*result)) {
            if (!line.isEmpty() && !m_phrases.contains(line))
                m_phrases.append(line);
        }
    }
    updateButtons();
}

QString sevText::PhraseListFile() const
{
    return m_phraseFile;
}

QStringList sevText::PhraseList() const
{
    return m_phrases;
}

void sevText::AddPhrase(const QString &entry)
{
    if (entry.isEmpty() || m_phrases.contains(entry))
        return;
    m_phrases.append(entry);
    savePhrases();
}

void sevText::RemovePhrase(const QString &entry)
{
    if (m_phrases.removeAll(entry) > 0)
        savePhrases();
}

void sevText::ChoosePhrase(int index)
{
    if (index >= 0 && index < m_phrases.size())
        SetText(m_phrases.at(index));
}

void sevText::savePhrases() const
{
    if (m_phraseFile.isEmpty() || m_phraseFileUnreadable)
        return;
    // A failed write keeps the entries of this session; the file stays as it was.
    QDir().mkpath(QFileInfo(m_phraseFile).absolutePath());
    TextFile::writeLines(m_phraseFile, m_phrases);
}

void sevText::showPhraseMenu()
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("phraseMenu"));
    if (!m_phraseName.isEmpty()) {
        menu.addSection(m_phraseName);
    }
    for (int i = 0; i < m_phrases.size(); ++i) {
        QString caption = m_phrases.at(i);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *action = menu.addAction(caption);
        connect(action, &QAction::triggered, this, [this, i] { ChoosePhrase(i); });
    }
    menu.addSeparator();
    QAction *add = menu.addAction(QStringLiteral("Eintrag hinzufügen"));
    add->setEnabled(!Text().isEmpty() && !m_phrases.contains(Text()));
    connect(add, &QAction::triggered, this, [this] { AddPhrase(Text()); });
    QAction *remove = menu.addAction(QStringLiteral("Eintrag entfernen"));
    remove->setEnabled(m_phrases.contains(Text()));
    connect(remove, &QAction::triggered, this, [this] { RemovePhrase(Text()); });
    menu.exec(mapToGlobal(QPoint(0, height())));
}

QWidget *sevText::editor() const
{
    return m_multi ? static_cast<QWidget *>(m_multi) : static_cast<QWidget *>(m_line);
}

bool sevText::eventFilter(QObject *watched, QEvent *event)
{
    if (m_list && watched == m_list && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
        case Qt::Key_F4:
            CloseList();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (key->modifiers() & Qt::AltModifier) {
                CloseList();
                return true;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            chooseFromList(m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1);
            return true;
        default:
            break;
        }
        return false;
    }
    if (watched == editor()) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (m_dropDown && (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)))) {
                ShowList();
                return true;
            }
            if (key->key() == Qt::Key_F10 && !m_phraseButton->isHidden()) {
                showPhraseMenu();
                return true;
            }
            const int original = WidgetUtil::keyCode(key);
            if (original == 0)
                break;
            int code = original;
            emit KeyPress(&code);
            if (code == 0)
                return true;
            if (code != original && code >= 32 && !ReadOnly()) {
                // The handler replaced the key by another character.
                SetSelText(QString(QChar(code)));
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            nameEditor();
            emit GotFocus();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
