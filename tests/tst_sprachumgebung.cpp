// The locale a program sets before its Qt application object: UTF-8 as Qt
// 6.8 would switch to, and an environment that says the same, so that Qt,
// which applies the environment again, finds nothing to complain about.
#include "sprachumgebung.h"
#include "sprachvariablen.h"

#include <QProcessEnvironment>
#include <QTest>
#include <clocale>
#include <langinfo.h>

namespace {

bool ist_utf8() {
    const QByteArray kodierung = nl_langinfo(CODESET);
    return kodierung.compare("UTF-8", Qt::CaseInsensitive) == 0 ||
           kodierung.compare("utf8", Qt::CaseInsensitive) == 0;
}

// Every locale variable of this process, with its value.
QStringList sprachvariablen() {
    QStringList paare;
    const QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    for (const QString& name : umgebung.keys()) {
        if (sprachvariable(name))
            paare.append(name + u'=' + umgebung.value(name));
    }
    paare.sort();
    return paare;
}

void setzen(const QStringList& paare) {
    for (const QString& name : QProcessEnvironment::systemEnvironment().keys()) {
        if (sprachvariable(name))
            qunsetenv(name.toLatin1().constData());
    }
    for (const QString& paar : paare)
        qputenv(paar.section(u'=', 0, 0).toLatin1().constData(), paar.section(u'=', 1).toUtf8());
}

} // namespace

class tst_sprachumgebung : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void wird_utf8_data();
    void wird_utf8();
    void utf8_bleibt_unberuehrt_data();
    void utf8_bleibt_unberuehrt();

  private:
    QStringList vorher;
    QByteArray locale_vorher;
};

void tst_sprachumgebung::init() {
    vorher = sprachvariablen();
    locale_vorher = std::setlocale(LC_ALL, nullptr);
}

// The test's own process goes on as it was.
void tst_sprachumgebung::cleanup() {
    setzen(vorher);
    std::setlocale(LC_ALL, locale_vorher.constData());
}

void tst_sprachumgebung::wird_utf8_data() {
    QTest::addColumn<QStringList>("gesetzt");
    QTest::addColumn<QByteArray>("meldungen");
    QTest::addColumn<QByteArray>("zahlen");
    QTest::newRow("nichts gesetzt") << QStringList{} << QByteArray("C") << QByteArray("C");
    QTest::newRow("LANG=C") << QStringList{"LANG=C"} << QByteArray("C") << QByteArray("C");
    QTest::newRow("LC_ALL=C vor LANG=C.UTF-8")
        << QStringList{"LC_ALL=C", "LANG=C.UTF-8"} << QByteArray("C") << QByteArray("C");
    QTest::newRow("LC_ALL=POSIX vor LC_CTYPE=C.UTF-8")
        << QStringList{"LC_ALL=POSIX", "LC_CTYPE=C.UTF-8"} << QByteArray("C") << QByteArray("C");
    QTest::newRow("LC_CTYPE=C vor LANG=C.UTF-8") << QStringList{"LANG=C.UTF-8", "LC_CTYPE=C"}
                                                 << QByteArray("C.UTF-8") << QByteArray("C.UTF-8");
    QTest::newRow("LC_NUMERIC bleibt")
        << QStringList{"LANG=C", "LC_NUMERIC=C.UTF-8"} << QByteArray("C") << QByteArray("C.UTF-8");
    // A locale that is not installed leaves "C", as the C library does.
    QTest::newRow("LANG nicht installiert")
        << QStringList{"LANG=xx_YY.ISO-8859-1"} << QByteArray("C") << QByteArray("C");
    QTest::newRow("LC_ALL nicht installiert")
        << QStringList{"LC_ALL=xx_YY"} << QByteArray("C") << QByteArray("C");
}

// Only the character type changes, and it still holds once the environment
// is applied again as QCoreApplication does.
void tst_sprachumgebung::wird_utf8() {
    QFETCH(QStringList, gesetzt);
    QFETCH(QByteArray, meldungen);
    QFETCH(QByteArray, zahlen);
    setzen(gesetzt);
    std::setlocale(LC_ALL, "C");
    QVERIFY(!ist_utf8());

    utf8_sprachumgebung_setzen();
    QVERIFY(ist_utf8());
    QCOMPARE(QByteArray(std::setlocale(LC_MESSAGES, nullptr)), meldungen);
    QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), zahlen);

    std::setlocale(LC_ALL, "");
    QVERIFY2(ist_utf8(), qPrintable(sprachvariablen().join(u' ')));
    QCOMPARE(QByteArray(std::setlocale(LC_MESSAGES, nullptr)), meldungen);
    QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), zahlen);
    QCOMPARE(QByteArray(std::setlocale(LC_CTYPE, nullptr)), QByteArray("C.UTF-8"));
}

void tst_sprachumgebung::utf8_bleibt_unberuehrt_data() {
    QTest::addColumn<QStringList>("gesetzt");
    QTest::newRow("LANG=C.UTF-8") << QStringList{"LANG=C.UTF-8"};
    QTest::newRow("LC_ALL=C.utf8") << QStringList{"LC_ALL=C.utf8", "LANG=C"};
    QTest::newRow("LC_CTYPE=C.UTF-8") << QStringList{"LANG=C", "LC_CTYPE=C.UTF-8"};
}

// A UTF-8 locale is the user's choice: the environment stays as it is.
void tst_sprachumgebung::utf8_bleibt_unberuehrt() {
    QFETCH(QStringList, gesetzt);
    setzen(gesetzt);
    const QStringList erwartet = sprachvariablen();
    utf8_sprachumgebung_setzen();
    QVERIFY(ist_utf8());
    QCOMPARE(sprachvariablen(), erwartet);
}

QTEST_GUILESS_MAIN(tst_sprachumgebung)
#include "tst_sprachumgebung.moc"
