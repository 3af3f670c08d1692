#pragma once

#include "tools/conversionwindow.h"

class sevText;

/** Converts a chosen news file of the older layout into the current one. */
class neues_format2 : public ConversionWindow
{
    Q_OBJECT
public:
    static neues_format2 *instance();
    static bool exists();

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
    ~neues_format2() override;
    void Form_Load();
    bool LoadChosenLegacyFile();
    void ConvertChosenFile();
    bool m_fileLoaded = false;
};
