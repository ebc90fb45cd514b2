// The program's face on the desktop: the icon the windows carry and the names
// that tie them to the menu entry.
#include "fenster.h"
#include "sprache.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTest>

class tst_symbol : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void groessen_data();
    void groessen();
    void fenster_und_eintrag();
};

void tst_symbol::initTestCase() {
    sprache_einrichten(*qApp);
}

void tst_symbol::groessen_data() {
    QTest::addColumn<int>("seite");
    for (const int seite : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d", seite) << seite;
}

// Each size is the committed drawing itself, not another one scaled.
void tst_symbol::groessen() {
    QFETCH(int, seite);
    const QIcon symbol = QApplication::windowIcon();
    QVERIFY(symbol.availableSizes().contains(QSize(seite, seite)));
    const QImage gezeigt = symbol.pixmap(QSize(seite, seite))
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage gezeichnet = QImage(QStringLiteral(KALKULON_SYMBOLE "/%1.png").arg(seite))
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(gezeichnet.size(), QSize(seite, seite));
    QCOMPARE(gezeigt, gezeichnet);
}

void tst_symbol::fenster_und_eintrag() {
    TForm1 f;
    QVERIFY(!f.windowIcon().isNull());
    QCOMPARE(f.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(KALKULON_KENNUNG));
    QCOMPARE(QApplication::applicationVersion(), QStringLiteral(KALKULON_VERSION));
}

QTEST_MAIN(tst_symbol)
#include "tst_symbol.moc"
