#pragma once

#include <QTabWidget>

/** Tab strip whose pages count from 1. */
class sevTabStrip : public QTabWidget
{
    Q_OBJECT
public:
    explicit sevTabStrip(QWidget *parent = nullptr);
    /** Adds a page and returns its widget, which holds the page's controls. */
    QWidget *AddPage(const QString &caption, const QString &toolTipTitle = QString(), const QString &toolTip = QString());
    QWidget *Page(int page) const;
    int SelectedItem() const;
    void SetSelectedItem(int page);
};
