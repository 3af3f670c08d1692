#include "ftp/frmview.h"

#include "app/widgets/tabfocus.h"

#include <QFont>

namespace {
constexpr int kMargin = 8;
}

frmView::frmView()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("frmView"));
    setWindowTitle(QStringLiteral("Anzeigen..."));
    RichTextBox1 = new QPlainTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setAccessibleName(QStringLiteral("Inhalt der Datei"));
    RichTextBox1->setProperty("kuriandoControl", true);
    TabFocus::moveOnByTab(RichTextBox1);
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    RichTextBox1->setFont(font);
    RichTextBox1->setGeometry(kMargin, kMargin, 600 - 2 * kMargin, 440 - 2 * kMargin);
    resize(600, 440);
}

frmView *frmView::open(const QString &caption, const QString &text)
{
    auto *viewer = new frmView;
    viewer->RichTextBox1->setPlainText(text);
    viewer->setWindowTitle(caption);
    viewer->show();
    return viewer;
}

void frmView::Form_Resize()
{
    const int left = RichTextBox1->x();
    const int top = RichTextBox1->y();
    RichTextBox1->resize(std::max(0, width() - 2 * left), std::max(0, height() - 2 * top));
}

void frmView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!isMinimized())
        Form_Resize();
}
