#include "app/feed/newsitem.h"

NewsItem NewsItem::fromRowText(const QString &text)
{
    NewsItem item;
    qsizetype start = 0;
    for (int i = 0; i < FieldCount; ++i) {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'), start);
        if (tab < 0) {
            item.fields[i] = text.mid(start);
            break;
        }
        item.fields[i] = text.mid(start, tab - start);
        start = tab + 1;
    }
    return item;
}

QString NewsItem::rowText() const
{
    QString out;
    for (int i = 0; i < FieldCount; ++i) {
        if (i > 0)
            out.append(QLatin1Char('\t'));
        out.append(fields[i]);
    }
    return out;
}

NewsItem NewsItem::fromUtf8Row(QByteArrayView row)
{
    NewsItem item;
    qsizetype start = 0;
    for (int i = 0; i < FieldCount; ++i) {
        const qsizetype tab = row.indexOf('\t', start);
        if (tab < 0) {
            item.fields[i] = QString::fromUtf8(row.sliced(start));
            break;
        }
        item.fields[i] = QString::fromUtf8(row.sliced(start, tab - start));
        start = tab + 1;
    }
    return item;
}

QByteArray NewsItem::utf8Row() const
{
    return rowText().toUtf8();
}

bool NewsItem::operator==(const NewsItem &other) const
{
    for (int i = 0; i < FieldCount; ++i) {
        if (fields[i] != other.fields[i])
            return false;
    }
    return true;
}
