#include "app/form1.h"

void Form1::wirePublish() {}
void Form1::Command4_Click() {}
void Form1::UploadHtmlPage() {}
void Form1::Command4_MenuClick(const QString &) {}
void Form1::Command2_Click() {}
