#pragma once

#include <QColor>
#include <QLabel>

/** Caption label on a two-colour gradient. */
class roLabel : public QLabel
{
    Q_OBJECT
public:
    explicit roLabel(const QString &text = QString(), QWidget *parent = nullptr);
    void SetColors(const QColor &from, const QColor &to);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_from;
    QColor m_to;
};
