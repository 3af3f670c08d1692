#pragma once

#include "tools/conversionwindow.h"

/** The first-start conversion of the working news list into the current layout. */
class neues_format : public ConversionWindow
{
    Q_OBJECT
public:
    static neues_format *instance();
    static bool exists();

    void Command1_Click();
    void Command2_Click();

private:
    neues_format();
    ~neues_format() override;
    void Form_Load();
    void LoadLegacyNewsFile();
    void ConvertNewsFile();
};
