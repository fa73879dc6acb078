#include "windowfixture.h"

#include <QApplication>
#include <QTest>

// The window on a screen scaled by 150 %, where one-pixel lines fall between device pixels.
class TestFractionalScale : public QObject {
    Q_OBJECT
private slots:
    void portsListKeepsItsWholeFrame();
};

// The list's frame shows on all four sides: its rows' area must not paint over the top or
// the right line.
void TestFractionalScale::portsListKeepsItsWholeFrame() {
    QCOMPARE(qApp->devicePixelRatio(), 1.5);
    TWindowFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.W()));
    auto* list = FindControl<TPortsListBox>(f.W(), "PortsLB");
    const QImage picture = list->grab().toImage();
    const QColor inside = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    const auto isFrame = [&](int x, int y) { return picture.pixelColor(x, y) != inside; };
    const int midX = picture.width() / 2;
    const int midY = picture.height() / 2;
    const int right = picture.width() - 1;
    const int bottom = picture.height() - 1;
    QVERIFY2(isFrame(midX, 0) || isFrame(midX, 1), "top");
    QVERIFY2(isFrame(0, midY) || isFrame(1, midY), "left");
    QVERIFY2(isFrame(right, midY) || isFrame(right - 1, midY), "right");
    QVERIFY2(isFrame(midX, bottom) || isFrame(midX, bottom - 1), "bottom");
}

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    TestFractionalScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fractionalscale.moc"
