// What a screen reader reads: each field and list named by the label above
// it, the lists and the editor by their role.
#include "fenster.h"

#include "editorzugang.h"
#include "feldzugang.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>

// The page's Qt is built without accessibility: its browser platform has
// no bridge to a screen reader yet.
void TForm1::namen_setzen() {
    const std::pair<QLabel*, QWidget*> paare[] = {
        {Label1, Edit1}, {Label2, Edit2}, {Label3, Edit3}, {Label4, ListBox2}, {Label5, Edit4}};
    for (const auto& [beschriftung, feld] : paare)
        beschriftung->setBuddy(feld);
#if QT_CONFIG(accessibility)
    feldzugang_einrichten();
    editorzugang_einrichten(Memo2);
    for (QLineEdit* feld : {Edit1, Edit2, Edit3, Edit4})
        fokus_zuerst_melden(feld);
    for (const auto& [beschriftung, feld] : paare)
        feld->setAccessibleName(beschriftung->text());
    Edit4->setAccessibleDescription(
        QStringLiteral("In Millisekunden; ein leeres Feld bedeutet 1000 Millisekunden."));
    ListBox1->setAccessibleName(QStringLiteral("Programm"));
    Memo2->setAccessibleName(QStringLiteral("Programmeditor"));
    Panel1->setAccessibleName(QStringLiteral("Programmeditor"));
#endif
}
