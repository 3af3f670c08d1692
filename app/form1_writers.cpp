#include "app/form1.h"

void Form1::wireWriters() {}
void Form1::GenerateRssFeed() {}
void Form1::SaveFeedAs() {}
void Form1::GenerateHtmlPage() {}
void Form1::SaveHtmlPageAs() {}
void Form1::Coolbar2_ButtonMenuClick(int, const QString &, const QString &) {}
