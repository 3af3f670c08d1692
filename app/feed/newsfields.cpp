#include "app/feed/newsfields.h"

namespace {

enum Field { Titel, Link, Beschreibung, Autor, Email, Homepage, Erscheinung, Guid, Copyright, Anhang, Groesse, Mime, Kategorie };

bool isLinkField(int field)
{
    return field == Link || field == Homepage || field == Anhang;
}

bool hasTabOrLineBreak(const QString &value)
{
    return value.contains(QLatin1Char('\t')) || value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
}

QString lineBreaksToTags(const QString &text)
{
    QString result;
    result.reserve(text.size());
    const QString tag = QStringLiteral("<br />");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            result += tag;
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            result += tag;
        } else {
            result += c;
        }
    }
    return result;
}

Error refusal(const QString &caption, const char *what)
{
    return Error(Error::Cause::Refused,
                 QStringLiteral("Das Feld \"%1\" darf %2 enthalten.").arg(caption, QString::fromUtf8(what)));
}

} // namespace

namespace NewsFields {

Expected<QStringList> checkItem(const QStringList &values)
{
    if (values.size() != FieldCount) {
        const QString message =
            QStringLiteral("Eine Nachricht besteht aus %1 Feldern, nicht aus %2.").arg(FieldCount).arg(values.size());
        return Error(Error::Cause::Refused, message);
    }

    QStringList cleaned = values;
    for (int field = 0; field < FieldCount; ++field) {
        QString &value = cleaned[field];
        const QString caption = QString::fromLatin1(NewsFile::columns()[field].caption);
        if (field == Beschreibung) {
            value = lineBreaksToTags(value);
            if (value.contains(QLatin1Char('~')) || value.contains(QLatin1Char('\t')))
                return refusal(caption, "kein \"~\" und keinen Tabulator");
        } else if (isLinkField(field)) {
            if (hasTabOrLineBreak(value))
                return refusal(caption, "keinen Tabulator und keinen Zeilenumbruch");
            value.replace(QLatin1Char('~'), QLatin1String("%7E"));
        } else if (value.contains(QLatin1Char('~')) || hasTabOrLineBreak(value)) {
            return refusal(caption, "kein \"~\", keinen Tabulator und keinen Zeilenumbruch");
        }
    }
    return cleaned;
}

Expected<int> checkItemLimit(const QString &text)
{
    bool digitsOnly = !text.isEmpty() && text.size() <= 3;
    for (const QChar c : text)
        digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digitsOnly)
        return Error(Error::Cause::Refused, QStringLiteral("Bitte geben Sie als Anzahl eine ganze Zahl von 0 bis 999 ein."));
    return text.toInt();
}

} // namespace NewsFields
