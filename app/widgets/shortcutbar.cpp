#include "app/widgets/shortcutbar.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kCaptionHeight = 24;
constexpr int kLargeHeight = 30;
constexpr int kStripHeight = 28;
} // namespace

OutlookContainer::OutlookContainer(const QString &caption, QWidget *parent) : QFrame(parent), m_caption(caption) {}

ShortcutBar::ShortcutBar(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("ShortcutBarCaption"));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAutoFillBackground(true);
    m_caption->setBackgroundRole(QPalette::Mid);
    m_caption->setForegroundRole(QPalette::BrightText);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_caption->setIndent(6);
    m_strip = new QFrame(this);
    m_strip->setObjectName(QStringLiteral("ShortcutBarStrip"));
    m_strip->setFrameShape(QFrame::StyledPanel);
    m_menuButton = new QToolButton(m_strip);
    m_menuButton->setObjectName(QStringLiteral("ShortcutBarMenuButton"));
    m_menuButton->setArrowType(Qt::RightArrow);
    m_menuButton->setAutoRaise(true);
    m_menuButton->setToolTip(QStringLiteral("Schaltflächen konfigurieren"));
    m_menuButton->setAccessibleName(QStringLiteral("Schaltflächen konfigurieren"));
    connect(m_menuButton, &QToolButton::clicked, this, &ShortcutBar::MenuButtonClick);
}

void ShortcutBar::ClearBars()
{
    for (Bar &b : m_bars) {
        delete b.large;
        delete b.small;
    }
    m_bars.clear();
    m_selected = 0;
    m_barsToShow = 0;
    relayout();
}

int ShortcutBar::AddBar(const QString &key, const QString &caption, const QString &iconKey)
{
    Bar b;
    b.key = key;
    b.caption = caption;
    b.iconKey = iconKey;
    const int number = int(m_bars.size()) + 1;
    const QIcon icon = m_pictures.value(iconKey);
    b.large = new QToolButton(this);
    b.large->setObjectName(QStringLiteral("ShortcutBarLarge_") + key);
    b.large->setText(caption);
    b.large->setIcon(icon);
    b.large->setIconSize(QSize(20, 20));
    b.large->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b.large->setCheckable(true);
    b.large->setAutoRaise(false);
    b.small = new QToolButton(m_strip);
    b.small->setObjectName(QStringLiteral("ShortcutBarSmall_") + key);
    b.small->setIcon(icon);
    b.small->setToolTip(caption);
    b.small->setAccessibleName(caption);
    b.small->setCheckable(true);
    b.small->setAutoRaise(true);
    for (QToolButton *button : {b.large, b.small}) {
        connect(button, &QToolButton::clicked, this, [this, key] {
            for (int i = 1; i <= BarCount(); ++i) {
                if (BarKey(i) == key) {
                    SetSelectedBar(i);
                    emit BarClick(i);
                }
            }
        });
    }
    m_bars.append(b);
    if (m_selected == 0)
        m_selected = number;
    relayout();
    return number;
}

QString ShortcutBar::BarKey(int bar) const
{
    return valid(bar) ? m_bars[bar - 1].key : QString();
}

QString ShortcutBar::BarCaption(int bar) const
{
    return valid(bar) ? m_bars[bar - 1].caption : QString();
}

QWidget *ShortcutBar::BarContainer(int bar) const
{
    return valid(bar) ? m_bars[bar - 1].container.data() : nullptr;
}

void ShortcutBar::SetBarContainer(int bar, QWidget *container)
{
    if (!valid(bar))
        return;
    m_bars[bar - 1].container = container;
    if (container && container->parentWidget() != this)
        container->setParent(this);
    relayout();
}

bool ShortcutBar::BarShown(int bar) const
{
    return valid(bar) && m_bars[bar - 1].shown;
}

void ShortcutBar::SetSelectedBar(int bar)
{
    if (!valid(bar))
        return;
    m_selected = bar;
    relayout();
}

void ShortcutBar::SetBarsToShow(int count)
{
    m_barsToShow = std::clamp(count, 0, BarCount());
    relayout();
}

void ShortcutBar::SetRedraw(bool on)
{
    m_redraw = on;
    relayout();
}

int ShortcutBar::LargeButtonCount() const
{
    const int shown = int(std::count_if(m_bars.cbegin(), m_bars.cend(), [](const Bar &b) { return b.shown; }));
    return std::min(m_barsToShow, shown);
}

QToolButton *ShortcutBar::LargeButton(int bar) const
{
    return valid(bar) ? m_bars[bar - 1].large : nullptr;
}

QToolButton *ShortcutBar::SmallButton(int bar) const
{
    return valid(bar) ? m_bars[bar - 1].small : nullptr;
}

void ShortcutBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    relayout();
}

void ShortcutBar::relayout()
{
    if (!m_redraw)
        return;
    const QRect area = contentsRect();
    const int large = LargeButtonCount();
    int bottom = area.bottom() + 1 - kStripHeight;
    m_strip->setGeometry(area.left(), bottom, area.width(), kStripHeight);
    bottom -= large * kLargeHeight;
    int shownLarge = 0;
    int smallX = 4;
    for (int i = 0; i < m_bars.size(); ++i) {
        Bar &b = m_bars[i];
        const bool selected = i + 1 == m_selected;
        b.large->setChecked(selected);
        b.small->setChecked(selected);
        if (b.shown && shownLarge < large) {
            b.large->setGeometry(area.left(), bottom + shownLarge * kLargeHeight, area.width(), kLargeHeight);
            b.large->show();
            b.small->hide();
            ++shownLarge;
        } else {
            b.large->hide();
            if (b.shown) {
                b.small->setGeometry(smallX, 2, kStripHeight - 4, kStripHeight - 4);
                b.small->show();
                smallX += kStripHeight - 2;
            } else {
                b.small->hide();
            }
        }
        if (b.container && !selected)
            b.container->hide();
    }
    m_menuButton->setGeometry(area.width() - kStripHeight + 2, 2, kStripHeight - 4, kStripHeight - 4);
    const int top = area.top() + kCaptionHeight;
    m_caption->setGeometry(area.left(), area.top(), area.width(), kCaptionHeight);
    if (valid(m_selected)) {
        QWidget *container = m_bars[m_selected - 1].container;
        const auto *outlook = qobject_cast<OutlookContainer *>(container);
        m_caption->setText(outlook && !outlook->Caption().isEmpty() ? outlook->Caption() : m_bars[m_selected - 1].caption);
        if (container) {
            container->setGeometry(area.left(), top, area.width(), std::max(0, bottom - top));
            container->show();
        }
    } else {
        m_caption->clear();
    }
    orderTabStops();
}

void ShortcutBar::orderTabStops()
{
    // Top to bottom: the panels (only the shown one is reached), the large buttons, the strip's small buttons, the menu button.
    QWidget *last = nullptr;
    QWidget *top = window();
    for (QWidget *w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain()) {
        const bool inPanel = std::any_of(m_bars.cbegin(), m_bars.cend(), [w](const Bar &b) {
            return b.container && (b.container == w || b.container->isAncestorOf(w));
        });
        if (inPanel && (w->focusPolicy() & Qt::TabFocus))
            last = w;
    }
    QList<QWidget *> chain;
    for (const Bar &b : m_bars)
        chain.append(b.large);
    for (const Bar &b : m_bars)
        chain.append(b.small);
    chain.append(m_menuButton);
    QWidget *previous = last;
    for (QWidget *w : chain) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void ShortcutBar::ShowOptions()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("ShortcutBarOptions"));
    dialog.setWindowTitle(QStringLiteral("Navigationsoptionen"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *hint = new QLabel(QStringLiteral("Schaltflächen in dieser Reihenfolge anzeigen:"), &dialog);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    QList<QCheckBox *> boxes;
    for (int i = 1; i <= BarCount(); ++i) {
        auto *box = new QCheckBox(BarCaption(i), &dialog);
        box->setObjectName(QStringLiteral("ShortcutBarOption_") + BarKey(i));
        box->setChecked(BarShown(i));
        layout->addWidget(box);
        boxes.append(box);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (int i = 1; i <= BarCount(); ++i)
        m_bars[i - 1].shown = boxes[i - 1]->isChecked();
    relayout();
}
