#include "app/form1.h"

void Form1::wireFieldHelpers() {}
void Form1::StampLastChange() {}
void Form1::rssErscheinung_ButtonClick() {}
void Form1::usrErscheinung_ButtonClick() {}
void Form1::usrlast_ButtonClick() {}
void Form1::rssGUID_ButtonClick() {}
void Form1::usrGUID_ButtonClick() {}
void Form1::Command1_Click() {}
void Form1::MimeTypeForExtension() {}
