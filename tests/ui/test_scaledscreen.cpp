#include "glyphs.h"
#include "windowicon.h"

#include <QApplication>
#include <QTest>

// The window's pictures on a screen scaled by two: drawn at the screen's pixels, not a
// 16-pixel picture enlarged.
class TestScaledScreen : public QObject {
    Q_OBJECT
private slots:
    void glyphsAreDrawnForThePixelRatio_data();
    void glyphsAreDrawnForThePixelRatio();
    void windowIconHasTheScreensPixels();
};

void TestScaledScreen::glyphsAreDrawnForThePixelRatio_data() {
    QTest::addColumn<QPixmap>("glyph");
    QTest::addColumn<int>("logicalSize");
    QTest::newRow("button glyph") << Glyphs::Binoculars() << 16;
    QTest::newRow("help disc") << Glyphs::HelpDisc() << 16;
    QTest::newRow("close cross") << Glyphs::SmallCross() << 8;
}

void TestScaledScreen::glyphsAreDrawnForThePixelRatio() {
    QFETCH(QPixmap, glyph);
    QFETCH(int, logicalSize);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    QCOMPARE(glyph.devicePixelRatio(), 2.0);
    QCOMPARE(glyph.size(), QSize(logicalSize, logicalSize) * 2);
    QCOMPARE(glyph.deviceIndependentSize(), QSizeF(logicalSize, logicalSize));
}

// The project's icon comes with the program: a title bar of 16 points takes 32 pixels here.
void TestScaledScreen::windowIconHasTheScreensPixels() {
    const QPixmap picture = WindowIcon().pixmap(QSize(16, 16), 2.0);
    QCOMPARE(picture.size(), QSize(32, 32));
}

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScaledScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_scaledscreen.moc"
