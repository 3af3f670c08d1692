#include "app/form1.h"

void Form1::wireChannel() {}
void Form1::rssISO_ListClick() {}
void Form1::usrLogoURL_ButtonClick() {}
