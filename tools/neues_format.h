#pragma once

#include "app/ui/sharedinstance.h"
#include "tools/conversionwindow.h"

/** The first-start conversion of the working news list into the current layout. */
class neues_format : public ConversionWindow, public SharedInstance<neues_format>
{
    Q_OBJECT
    friend class SharedInstance<neues_format>;

public:
    void Command1_Click();
    void Command2_Click();

private:
    neues_format();
    void Form_Load();
    void LoadLegacyNewsFile();
    void ConvertNewsFile();
};
