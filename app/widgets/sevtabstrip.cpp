#include "app/widgets/sevtabstrip.h"

#include "app/widgets/widgetutil.h"

sevTabStrip::sevTabStrip(QWidget *parent) : QTabWidget(parent) {}

QWidget *sevTabStrip::AddPage(const QString &caption, const QString &toolTipTitle, const QString &toolTip)
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("page_%1").arg(count() + 1));
    const int index = addTab(page, caption);
    const QString tip = WidgetUtil::toolTip(toolTipTitle, toolTip);
    if (!tip.isEmpty())
        setTabToolTip(index, tip);
    return page;
}

QWidget *sevTabStrip::Page(int page) const
{
    return widget(page - 1);
}

int sevTabStrip::SelectedItem() const
{
    return currentIndex() + 1;
}

void sevTabStrip::SetSelectedItem(int page)
{
    if (page >= 1 && page <= count())
        setCurrentIndex(page - 1);
}
