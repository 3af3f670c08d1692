#include "app/anzahl1.h"

#include "app/ui/controls.h"
#include "app/form1.h"
#include "app/ui/seam.h"
#include "app/widgets/grid.h"
#include "app/widgets/sevtext.h"
#include "app/feed/itemlimit.h"
#include "app/feed/newsfields.h"

#include <QLineEdit>
#include <QPushButton>

anzahl1::anzahl1()
{
    setObjectName(QStringLiteral("anzahl1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Anzahl der Nachrichten"));
    resize(420, 230);
    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Anzahl der Feeds"), QRect(12, 10, 396, 22));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label1 = makeLabel(this, QStringLiteral("Label1"),
                       QStringLiteral("Hier können Sie eine Anzahl bestimmen, wie viele Nachrichten max. in Ihrem RSS-Newsfeed "
                                      "enthalten sein dürfen. Wenn die Zahl erreicht wurde, wird die letzte Nachricht jeweils "
                                      "gelöscht.\r\n\r\nWenn der Wert auf \"0\" steht, dann können unbegrenzt Nachrichten "
                                      "verfasst werden."),
                       QRect(12, 36, 396, 110), true);
    rssAnzahl = new sevText(this);
    markControl(rssAnzahl, QStringLiteral("rssAnzahl"), QRect(12, 160, 100, 24));
    rssAnzahl->SetButtonVisible(true);
    rssAnzahl->setAccessibleName(QStringLiteral("Anzahl der Nachrichten"));
    rssAnzahl->SetButtonToolTip(QStringLiteral("Anzahl der Nachrichten"));
    if (auto *line = qobject_cast<QLineEdit *>(rssAnzahl->editor())) {
        line->setMaxLength(3);
        line->setAlignment(Qt::AlignRight);
    }
    rssAnzahl->SetText(QStringLiteral("0"));
    Command1 = new QPushButton(QStringLiteral("&Okay"), this);
    markControl(Command1, QStringLiteral("Command1"), QRect(308, 190, 100, 28));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &anzahl1::Command1_Click);
    Form_Load();
}

void anzahl1::Form_Load()
{
    rssAnzahl->SetText(ItemLimit::load().text);
}

void anzahl1::Command1_Click()
{
    const QString text = rssAnzahl->Text();
    const Expected<int> limit = NewsFields::checkItemLimit(text);
    if (!limit) {
        Seam::message(limit.error().message(), Seam::Buttons::Ok, Seam::Icon::Warning, QStringLiteral("Kuriando - Hinweis"));
        return;
    }
    if (text != QLatin1String("0")) {
        const int rows = Form1::exists() ? Form1::instance()->Grid1->RowCount() : 0;
        if (*limit < rows) {
            const QString count = QString::number(rows);
            Seam::message(QStringLiteral("Da Sie bereits ") + count
                              + QStringLiteral(" Nachrichten angelegt haben, muss\rder hier eingegebene Wert min. ") + count
                              + QStringLiteral(" betragen oder höher\rsein.\r\rWenn Sie den Wert auf \"0\" stellen, dann "
                                               "können Sie\runbegrenzt viele Nachrichten eingeben"),
                          Seam::Buttons::Ok, Seam::Icon::Warning, QStringLiteral("Kuriando - Hinweis"));
            return;
        }
    }
    ItemLimit{text}.save();
    close();
}
