#include "app/feed/newsfields.h"

#include <gtest/gtest.h>

using namespace NewsFields;

namespace {

QStringList plainItem()
{
    QStringList values;
    for (int i = 0; i < FieldCount; ++i)
        values << QStringLiteral("Wert %1").arg(i);
    return values;
}

QStringList withField(int field, const QString &value)
{
    QStringList values = plainItem();
    values[field] = value;
    return values;
}

} // namespace

TEST(NewsFields, PlainItemPassesUnchanged)
{
    QStringList values = plainItem();
    values[0] = QString::fromUtf8("Grüße & <b>Neues</b>; 100%");
    values[2] = QString();
    const Expected<QStringList> check = checkItem(values);
    ASSERT_TRUE(check) << check.error().message().toStdString();
    EXPECT_EQ(*check, values);
}

TEST(NewsFields, DescriptionLineBreaksBecomeTags)
{
    struct Case {
        const char *text, *expected;
    };
    const Case cases[] = {
        {"a\r\nb", "a<br />b"},
        {"a\rb", "a<br />b"},
        {"a\nb", "a<br />b"},
        {"a\r\n\r\nb", "a<br /><br />b"},
        {"a\n\rb", "a<br /><br />b"},
        {"\r\n", "<br />"},
        {"a<br />b", "a<br />b"},
    };
    for (const Case &c : cases) {
        const Expected<QStringList> check = checkItem(withField(2, QString::fromLatin1(c.text)));
        ASSERT_TRUE(check) << c.text;
        EXPECT_EQ(check->at(2), QString::fromLatin1(c.expected)) << c.text;
        EXPECT_EQ(check->at(0), plainItem().at(0));
    }
}

TEST(NewsFields, TildeInLinkFieldsIsEncoded)
{
    for (int field : {1, 5, 9}) {
        const Expected<QStringList> check = checkItem(withField(field, QStringLiteral("http://example.org/~anna/~x.mp3")));
        ASSERT_TRUE(check) << field;
        EXPECT_EQ(check->at(field), QStringLiteral("http://example.org/%7Eanna/%7Ex.mp3"));
        QStringList others = *check;
        others[field] = plainItem().at(field);
        EXPECT_EQ(others, plainItem());
    }
}

TEST(NewsFields, RefusesSeparatorsAndNamesTheField)
{
    struct Case {
        int field;
        const char *value;
        const char *error;
    };
    const Case cases[] = {
        {0, "a~b", "Das Feld \"Titel\" darf kein \"~\", keinen Tabulator und keinen Zeilenumbruch enthalten."},
        {0, "a\tb", "Das Feld \"Titel\" darf kein \"~\", keinen Tabulator und keinen Zeilenumbruch enthalten."},
        {3, "a\r\nb", "Das Feld \"Autor\" darf kein \"~\", keinen Tabulator und keinen Zeilenumbruch enthalten."},
        {4, "a\nb", "Das Feld \"E-Mail\" darf kein \"~\", keinen Tabulator und keinen Zeilenumbruch enthalten."},
        {6, "~", "Das Feld \"Erscheinung\" darf kein \"~\", keinen Tabulator und keinen Zeilenumbruch enthalten."},
        {7, "\r", "Das Feld \"GUID\" darf kein \"~\", keinen Tabulator und keinen Zeilenumbruch enthalten."},
        {8, "~", "Das Feld \"Copyright\" darf kein \"~\", keinen Tabulator und keinen Zeilenumbruch enthalten."},
        {10, "1~2", "Das Feld \"Groesse\" darf kein \"~\", keinen Tabulator und keinen Zeilenumbruch enthalten."},
        {11, "\t", "Das Feld \"Mime\" darf kein \"~\", keinen Tabulator und keinen Zeilenumbruch enthalten."},
        {12, "~", "Das Feld \"Kategorie\" darf kein \"~\", keinen Tabulator und keinen Zeilenumbruch enthalten."},
        {2, "a~b", "Das Feld \"Beschreibung\" darf kein \"~\" und keinen Tabulator enthalten."},
        {2, "a\tb", "Das Feld \"Beschreibung\" darf kein \"~\" und keinen Tabulator enthalten."},
        {1, "http://x/\r\n", "Das Feld \"Link\" darf keinen Tabulator und keinen Zeilenumbruch enthalten."},
        {5, "http://x/\ty", "Das Feld \"Homepage\" darf keinen Tabulator und keinen Zeilenumbruch enthalten."},
        {9, "http://x/~\n", "Das Feld \"Anhang\" darf keinen Tabulator und keinen Zeilenumbruch enthalten."},
    };
    for (const Case &c : cases) {
        const Expected<QStringList> check = checkItem(withField(c.field, QString::fromLatin1(c.value)));
        ASSERT_FALSE(check) << c.field << " " << c.value;
        EXPECT_EQ(check.error().cause(), Error::Cause::Refused);
        EXPECT_EQ(check.error().message(), QString::fromLatin1(c.error));
    }
}

TEST(NewsFields, FirstRefusedFieldIsNamed)
{
    QStringList values = plainItem();
    values[12] = QStringLiteral("~");
    values[3] = QStringLiteral("\t");
    EXPECT_EQ(checkItem(values).error().message(),
              QStringLiteral("Das Feld \"Autor\" darf kein \"~\", keinen Tabulator und keinen Zeilenumbruch enthalten."));
}

TEST(NewsFields, WrongFieldCountIsRefused)
{
    const Expected<QStringList> check = checkItem(QStringList{QStringLiteral("a")});
    ASSERT_FALSE(check);
    EXPECT_EQ(check.error().cause(), Error::Cause::Refused);
    EXPECT_EQ(check.error().message(), QStringLiteral("Eine Nachricht besteht aus 13 Feldern, nicht aus 1."));
}

TEST(NewsFields, CleanedItemJoinsIntoOneLineOfThirteenFields)
{
    QStringList values = plainItem();
    values[1] = QStringLiteral("http://x/~a");
    values[2] = QStringLiteral("Zeile 1\r\nZeile 2\rZeile 3\nZeile 4");
    const Expected<QStringList> check = checkItem(values);
    ASSERT_TRUE(check);
    const QString line = check->join(QLatin1Char('~'));
    EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')));
    EXPECT_EQ(line.split(QLatin1Char('~')), *check);
}

TEST(NewsFields, ItemLimit)
{
    struct Case {
        const char *text;
        int limit;
    };
    const Case accepted[] = {{"0", 0}, {"3", 3}, {"999", 999}, {"007", 7}};
    for (const Case &c : accepted) {
        const Expected<int> limit = checkItemLimit(QString::fromLatin1(c.text));
        ASSERT_TRUE(limit) << c.text;
        EXPECT_EQ(*limit, c.limit);
    }
    for (const char *text : {"", " ", "1000", "0999", "-1", "+5", "1.5", "abc", " 5", "5 ", "٣"}) {
        const Expected<int> limit = checkItemLimit(QString::fromUtf8(text));
        ASSERT_FALSE(limit) << text;
        EXPECT_EQ(limit.error().cause(), Error::Cause::Refused);
        EXPECT_EQ(limit.error().message(), QStringLiteral("Bitte geben Sie als Anzahl eine ganze Zahl von 0 bis 999 ein."));
    }
}
