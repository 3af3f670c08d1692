#include "app/form1.h"

void Form1::wireItemEditing() {}
void Form1::Grid1_RowChange() {}
void Form1::Grid1_DblClick() {}
void Form1::Command8_Click(int) {}
void Form1::Coolbar2_ButtonClick(int, const QString &) {}
void Form1::NewNewsItem() {}
void Form1::rssBeschreibung_KeyPress(int *) {}
void Form1::Coolbar1_ButtonClick(int, const QString &) {}
