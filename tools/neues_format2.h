#pragma once

#include "app/ui/sharedinstance.h"
#include "tools/conversionwindow.h"

class sevText;

/** Converts a chosen news file of the older layout into the current one. */
class neues_format2 : public ConversionWindow, public SharedInstance<neues_format2>
{
    Q_OBJECT
    friend class SharedInstance<neues_format2>;

public:
    QLabel *Label3 = nullptr;
    sevText *sevText1 = nullptr;
    QPushButton *Command3 = nullptr;

    void sevText1_ButtonClick();
    void sevText1_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    neues_format2();
    void Form_Load();
    bool LoadChosenLegacyFile();
    void ConvertChosenFile();
    // The file whose rows the grid shows, empty when none.
    QString m_loadedPath;
};
