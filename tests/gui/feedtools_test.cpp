#include "modalwindows.h"
#include "windowtest.h"

#include "app/core/settingsstore.h"
#include "app/feed/addresses.h"
#include "app/form1.h"
#include "app/widgets/outbar.h"
#include "app/widgets/sevtext.h"
#include "tools/rss_icon.h"
#include "tools/rss_verkn.h"
#include "tools/validierung.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>

namespace {

std::string text(const QString &s)
{
    return s.toStdString();
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void type(sevText *box, const QString &keys)
{
    box->editor()->setFocus();
    QTest::keyClick(box->editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box->editor(), keys);
}

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

template <class Window>
Window *openTool()
{
    Window *w = Window::instance();
    w->show();
    return w;
}

} // namespace

class FeedToolsTest : public WindowTest
{
};

TEST_F(FeedToolsTest, ExtrasMenuAndNavigationBarOpenTheToolsModal)
{
    Form1 *f = openMainWindow();
    const struct {
        const char *window;
        std::function<void()> open;
    } openers[] = {
        {"rss_icon", [f] { f->extr[0]->trigger(); }},
        {"rss_verkn", [f] { f->extr[1]->trigger(); }},
        {"validierung", [f] { f->extr[5]->trigger(); }},
        {"rss_icon", [f] { f->OutBar1->ClickItem(3, 1); }},
        {"rss_verkn", [f] { f->OutBar1->ClickItem(3, 2); }},
        {"validierung", [f] { f->OutBar1->ClickItem(3, 4); }},
    };
    for (const auto &opener : openers) {
        SCOPED_TRACE(opener.window);
        ModalWindows modal;
        modal.then([](QDialog *d) {
            EXPECT_TRUE(d->isModal());
            d->findChild<QPushButton *>(d->objectName() == u"validierung" ? QStringLiteral("Command2")
                                                                          : QStringLiteral("Command1"))
                ->click();
        });
        opener.open();
        EXPECT_EQ(modal.seen, QStringList{QString::fromLatin1(opener.window)});
    }
    EXPECT_FALSE(rss_icon::exists());
    EXPECT_FALSE(rss_verkn::exists());
    EXPECT_FALSE(validierung::exists());
    // The import keeps its notice.
    f->extr[3]->trigger();
    f->OutBar1->ClickItem(3, 3);
    EXPECT_EQ(seam.messageTexts(), QStringList(2, QStringLiteral("Diese Funktion steht z. Zt. nicht zur Verfügung!")));
}

TEST_F(FeedToolsTest, FeedButtonSnippet)
{
    rss_icon *w = openTool<rss_icon>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Icon für die Homepage"));
    EXPECT_EQ(w->sevText2->Text(), QStringLiteral("http://"));
    EXPECT_EQ(w->sevText1->Text(),
              QStringLiteral("Hier steht später der HTML-Quellcode, welchen Sie in Ihre Webseite einfügen können."));
    EXPECT_FALSE(w->Command2->isEnabled());
    for (QToolButton *picture : w->Image1)
        EXPECT_TRUE(picture->icon().pixmap(100, 50).toImage().size() == QSize(100, 50));

    click(w->Image1[1]);
    EXPECT_EQ(text(w->sevText1->Text()),
              "<a title=\"RSS-Newsfeed lesen\" href=\"http://\"><img border=\"0\" "
              "src=\"https://www.kuriando.de/kdo/buttons/feedicon2.jpg\" width=\"100\" height=\"50\"></a>");
    EXPECT_TRUE(w->Command2->isEnabled());

    // The code box's text as it stands, hand edits included, goes to the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("alt"));
    type(w->sevText1, QStringLiteral("<!-- mein -->"));
    const QString edited = w->sevText1->Text();
    EXPECT_TRUE(edited.endsWith(QStringLiteral("<!-- mein -->")));
    click(w->Command2);
    EXPECT_EQ(clipboardText(), edited);

    // Another picture replaces the whole snippet; the stored web server and an address with "&" and a quote.
    SettingsStore::set(Addresses::AddressSection, Addresses::ProgramWebServerKey, QStringLiteral("http://bilder.example/"));
    type(w->sevText2, QStringLiteral("www.example.de/feed.php?a=1&b=\"2\""));
    click(w->Image1[2]);
    EXPECT_EQ(text(w->sevText1->Text()),
              "<a title=\"RSS-Newsfeed lesen\" href=\"http://www.example.de/feed.php?a=1&amp;b=&quot;2&quot;\">"
              "<img border=\"0\" src=\"http://bilder.example/kdo/buttons/feedicon3.jpg\" width=\"100\" height=\"50\"></a>");
    EXPECT_TRUE(w->Command2->isEnabled());

    click(w->Command1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(rss_icon::exists());
    // Opened again, it starts as designed.
    w = openTool<rss_icon>();
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_EQ(w->sevText2->Text(), QStringLiteral("http://"));
}

TEST_F(FeedToolsTest, FeedLinkSnippet)
{
    rss_verkn *w = openTool<rss_verkn>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("RSS-Feed Verknüpfung mit der Homepage"));
    EXPECT_EQ(w->sevText3->Text(), QStringLiteral("Hier steht später der generierte HTML-Code."));
    EXPECT_EQ(w->Command2->toolTip(), QStringLiteral("HTML-Code wird erstellt und kopiert!"));
    EXPECT_FALSE(w->Command2->isEnabled());

    type(w->sevText1, QStringLiteral("Tom & \"Jerry\""));
    EXPECT_FALSE(w->Command2->isEnabled());
    type(w->sevText2, QStringLiteral("www.example.de/feed.xml"));
    EXPECT_TRUE(w->Command2->isEnabled());
    click(w->Command2);
    const std::string expected = "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"Tom &amp; &quot;Jerry&quot;\" "
                                 "href=\"http://www.example.de/feed.xml\">";
    EXPECT_EQ(text(w->sevText3->Text()), expected);
    EXPECT_EQ(text(clipboardText()), expected);
    click(w->Command1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // One character in the address box is enough; the title may stay empty.
    w = openTool<rss_verkn>();
    EXPECT_FALSE(w->Command2->isEnabled());
    type(w->sevText2, QStringLiteral("x"));
    EXPECT_TRUE(w->Command2->isEnabled());
    click(w->Command2);
    EXPECT_EQ(text(clipboardText()), "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"\" href=\"http://x\">");
}

TEST_F(FeedToolsTest, ValidationOpensBothValidatorsInOrder)
{
    validierung *w = openTool<validierung>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Feed Validierung"));
    ASSERT_NE(w->AniGif1->movie(), nullptr);
    EXPECT_EQ(w->AniGif1->movie()->state(), QMovie::Running);
    EXPECT_EQ(w->sevText1->PhraseListName(), QStringLiteral("Validierungs-URL"));
    EXPECT_EQ(w->sevText1->PhraseListFile(), home(QStringLiteral("daten/validierung_url.dat")));

    click(w->Command1);
    const QString first = Addresses::DefaultFirstValidator;
    const QString second = Addresses::DefaultSecondValidator;
    EXPECT_EQ(seam.openedUrls(),
              (QStringList{first + QStringLiteral("/check.cgi?url=http%3A%2F%2F"),
                           second + QStringLiteral("/rss-atom/validate?lang=ge&url=http%3A%2F%2F&version=rss_2_0")}));

    seam.clear();
    w->sevText1->SetText(QString());
    click(w->Command1);
    EXPECT_EQ(seam.openedUrls(), (QStringList{first + QStringLiteral("/check.cgi?url="),
                                              second + QStringLiteral("/rss-atom/validate?lang=ge&url=&version=rss_2_0")}));

    // The stored servers; the feed address is its own query value, "&" and "#" included.
    SettingsStore::set(Addresses::AddressSection, Addresses::FirstValidatorKey, QStringLiteral("http://eins.example"));
    SettingsStore::set(Addresses::AddressSection, Addresses::SecondValidatorKey, QStringLiteral("http://zwei.example/"));
    seam.clear();
    w->sevText1->SetText(QStringLiteral("http://www.example.de/feed.php?a=1&b=2#neu"));
    click(w->Command1);
    EXPECT_EQ(seam.openedUrls(),
              (QStringList{QStringLiteral("http://eins.example/check.cgi?url=http%3A%2F%2Fwww.example.de%2Ffeed.php%3Fa%3D1%26b%3D2%23neu"),
                           QStringLiteral("http://zwei.example/rss-atom/validate?lang=ge&url="
                                          "http%3A%2F%2Fwww.example.de%2Ffeed.php%3Fa%3D1%26b%3D2%23neu&version=rss_2_0")}));

    // Every validated address is offered again, also in the next window.
    EXPECT_TRUE(w->sevText1->PhraseList().contains(QStringLiteral("http://www.example.de/feed.php?a=1&b=2#neu")));
    click(w->Command2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = openTool<validierung>();
    EXPECT_EQ(w->sevText1->Text(), QStringLiteral("http://"));
    EXPECT_TRUE(w->sevText1->PhraseList().contains(QStringLiteral("http://www.example.de/feed.php?a=1&b=2#neu")));
}

TEST_F(FeedToolsTest, ValidationOpensWithoutItsPicture)
{
    ASSERT_TRUE(QFile::remove(home(QStringLiteral("grafiken/ampel.gif"))));
    validierung *w = openTool<validierung>();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->AniGif1->movie(), nullptr);
    click(w->Command1);
    EXPECT_EQ(seam.openedUrls().size(), 2);
}
