#include "editor/insertdialogs.h"

#include "app/ui/controls.h"
#include "app/ui/takeover.h"
#include "app/widgets/rolabel.h"
#include "app/widgets/sevtext.h"

#include <QPushButton>

namespace {
constexpr int kHeadingHeight = 34;
constexpr int kLabelHeight = 20;
constexpr int kBoxHeight = 26;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 30;
} // namespace

InsertDialog::InsertDialog(const QString &name, const QString &caption, Target target, int boxWidth, QWidget *parent)
    : QDialog(parent)
    , m_target(std::move(target))
    , m_boxWidth(boxWidth)
    , m_nextTop(kHeadingHeight + 12)
{
    setObjectName(name);
    setModal(true);
    setWindowTitle(caption);
    roLabel4 = makeHeading(this, caption, kWidth);
}

sevText *InsertDialog::addBox(QLabel *&label, const QString &labelName, const QString &caption, const QString &boxName)
{
    label = makeLabel(this, labelName, caption, QRect(kMargin, m_nextTop, m_boxWidth, kLabelHeight));
    auto *box = new sevText(this);
    label->setBuddy(box);
    markControl(box, boxName, QRect(kMargin, m_nextTop + kLabelHeight + 2, m_boxWidth, kBoxHeight));
    m_nextTop += kLabelHeight + 2 + kBoxHeight + 10;
    return box;
}

void InsertDialog::finish(QLabel *tagLabel, int minTop)
{
    m_tagLabel = tagLabel;
    const int top = std::max(m_nextTop, minTop) + 6;
    // Made after the boxes, so that Tab reaches them last, as they stand.
    Command1 = new QPushButton(QStringLiteral("&Übernehmen"), this);
    Command2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    // Enter in a box means OK, never Cancel (a disabled default button swallows it).
    Command1->setDefault(true);
    Command2->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &InsertDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &InsertDialog::Command2_Click);
    markControl(Command1, QStringLiteral("Command1"), QRect(kWidth - kMargin - 2 * kButtonWidth - 8, top, kButtonWidth, kButtonHeight));
    markControl(Command2, QStringLiteral("Command2"), QRect(kWidth - kMargin - kButtonWidth, top, kButtonWidth, kButtonHeight));
    setFixedSize(kWidth, top + kButtonHeight + kMargin);
    // The box texts that a dialog starts with are no change of the user's.
    connect(sevText1, &sevText::Change, this, &InsertDialog::sevText1_Change);
    Form_Load();
}

void InsertDialog::Form_Load()
{
    m_tagLabel->hide();
    Command1->setEnabled(false);
}

void InsertDialog::sevText1_Change()
{
    Command1->setEnabled(true);
}

void InsertDialog::Command1_Click()
{
    m_tagLabel->setText(BuildTag());
    const QString tag = m_tagLabel->text();
    if (sevText *box = m_target ? m_target() : nullptr)
        box->SetSelText(tag);
    accept();
}

void InsertDialog::Command2_Click()
{
    reject();
}

InsertDialog::Target InsertDialog::mainDescription()
{
    return []() -> sevText * {
        DescriptionTakeOver *main = MainWindow::descriptionIfOpen();
        return main ? main->descriptionBox() : nullptr;
    };
}

QString InsertDialog::attributeValue(const QString &text)
{
    QString value = text;
    return value.replace(QLatin1Char('"'), QLatin1String("&quot;"));
}
