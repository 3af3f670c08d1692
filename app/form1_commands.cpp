#include "app/form1.h"

#include "app/anzahl1.h"
#include "app/seam.h"
#include "tools/neues_format2.h"

#include <QApplication>

void Form1::dat_Click(int index)
{
    switch (index) {
    case 0: SaveFeedProperties(); break;
    case 1: SaveDirectFtpSettings(); break;
    case 3: OpenNewsFile(); break;
    case 4: SaveNewsFileAs(); break;
    case 5: neues_format2::instance()->exec(); break;
    default: break;
    }
}

void Form1::ftpmen_Click(int) {}
void Form1::mnu_ein_Click(int index)
{
    if (index == 0)
        anzahl1::instance()->exec();
}

void Form1::extr_Click(int index)
{
    if (index == 3)
        Seam::message(QStringLiteral("Diese Funktion steht z. Zt. nicht zur Verfügung!"));
}

void Form1::info_Click(int) {}
void Form1::www_Click(int) {}
