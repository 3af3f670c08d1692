#include "app/widgets/outbar.h"

#include "app/widgets/widgetutil.h"

#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr int ItemHeight = 28;
constexpr int ItemMargin = 6;

} // namespace

OutBar::OutBar(QWidget *parent)
    : QWidget(parent), m_colorFrom(QColor(0xC4, 0xDA, 0xF7)), m_colorTo(QColor(0x6A, 0x96, 0xD6))
{
    // The bar places its headers and items itself; the window's resize leaves them alone.
    setProperty("placesOwnChildren", true);
}

int OutBar::AddGroup(const QString &caption, const QString &toolTipTitle, const QString &toolTip)
{
    const int group = int(m_groups.size()) + 1;
    auto *header = new QToolButton(this);
    header->setObjectName(QStringLiteral("group_%1").arg(group));
    header->setText(caption);
    header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    header->setToolTip(WidgetUtil::toolTip(toolTipTitle, toolTip));
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(header, &QToolButton::clicked, this, [this, group] { SetGroup(group); });
    header->show();
    m_groups.append(GroupData{header, {}});
    relayout();
    return group;
}

int OutBar::AddItem(int group, const QString &caption)
{
    if (group < 1 || group > m_groups.size())
        return 0;
    GroupData &groupData = m_groups[group - 1];
    const int item = int(groupData.items.size()) + 1;
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("item_%1_%2").arg(group).arg(item));
    button->setText(caption);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(button, &QToolButton::clicked, this, [this, group, item] { emit ItemClick(group, item); });
    groupData.items.append(button);
    relayout();
    return item;
}

int OutBar::Group() const
{
    return m_open;
}

void OutBar::SetGroup(int group)
{
    if (group < 1 || group > m_groups.size())
        return;
    emit BeforeGroupChange(group, 0);
    m_open = group;
    relayout();
    emit GroupChange(group);
}

int OutBar::headerHeight() const
{
    return fontMetrics().height() + 10;
}

QRect OutBar::GroupArea() const
{
    const int h = headerHeight();
    const int count = int(m_groups.size());
    const int open = qBound(0, m_open, count);
    const int top = open * h;
    const int bottom = height() - (count - open) * h;
    return QRect(0, top, width(), qMax(0, bottom - top));
}

void OutBar::relayout()
{
    const int h = headerHeight();
    const int count = int(m_groups.size());
    for (int g = 1; g <= count; ++g) {
        QAbstractButton *header = m_groups.at(g - 1).header;
        // Headers up to the open one stay at the top, the rest go to the bottom.
        const int y = g <= m_open ? (g - 1) * h : height() - (count - g + 1) * h;
        header->setGeometry(0, y, width(), h);
    }
    const QRect area = GroupArea();
    for (int g = 1; g <= count; ++g) {
        const QList<QAbstractButton *> &items = m_groups.at(g - 1).items;
        for (int i = 0; i < items.size(); ++i) {
            QAbstractButton *button = items.at(i);
            const int y = area.top() + ItemMargin + i * (ItemHeight + ItemMargin);
            const bool fits = y + ItemHeight <= area.bottom() + 1;
            button->setGeometry(ItemMargin, y, qMax(0, width() - 2 * ItemMargin), ItemHeight);
            button->setVisible(g == m_open && fits);
        }
    }
    update();
}

void OutBar::Refresh()
{
    relayout();
}

QAbstractButton *OutBar::GroupButton(int group) const
{
    return group >= 1 && group <= m_groups.size() ? m_groups.at(group - 1).header : nullptr;
}

QAbstractButton *OutBar::ItemButton(int group, int item) const
{
    if (group < 1 || group > m_groups.size())
        return nullptr;
    const QList<QAbstractButton *> &items = m_groups.at(group - 1).items;
    return item >= 1 && item <= items.size() ? items.at(item - 1) : nullptr;
}

void OutBar::ClickItem(int group, int item)
{
    if (QAbstractButton *button = ItemButton(group, item))
        button->click();
}

void OutBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, m_colorFrom);
    gradient.setColorAt(1, m_colorTo);
    painter.fillRect(rect(), gradient);
}

void OutBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}
