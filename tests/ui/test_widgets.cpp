#include "messagesink.h"
#include "numericalinput.h"
#include "bitbtn.h"
#include "maskededit.h"
#include "portslistbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

// The window's own controls, each alone: what a key, a click or the mouse does to them.
class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void clickIntoAnEmptyMaskedEditStartsAtItsFirstPlace();
    void clickOnTheSelectedEntryChangesNothing();
    void cutOffEntryShowsItsTextAsToolTip();
    void levelFilterLetsEditingKeysThrough_data();
    void informationBoxLeavesTheCallerRunning();
    void levelFilterLetsEditingKeysThrough();
    void levelFilterTellsWhatItDoesNotTake_data();
    void levelFilterTellsWhatItDoesNotTake();
};

void TestWidgets::keysPressTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

void TestWidgets::keysPressTheFocusedButton() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QWidget window;
    auto* button = new TBitBtn(QStringLiteral("Read "), QPixmap(16, 16), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    button->setFocus();
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(clicks.size(), 1);
}

// A click in the middle of an empty serial edit, then "1234": all four digits, not "  12".
void TestWidgets::clickIntoAnEmptyMaskedEditStartsAtItsFirstPlace() {
    QWidget window;
    auto* edit = new TMaskedEdit(QStringLiteral("!0000;1; "), &window);
    edit->setGeometry(0, 0, 60, 20);
    edit->setText(QStringLiteral("    "));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() * 3 / 4, 10));
    QTest::keyClicks(edit, QStringLiteral("1234"));
    QCOMPARE(edit->text(), QStringLiteral("1234"));
}

// Only a change of the selection reports: a second click on the same entry leaves what the
// first one chose, and what was read since, alone.
void TestWidgets::clickOnTheSelectedEntryChangesNothing() {
    TPortsListBox list(nullptr);
    list.resize(200, 100);
    list.addItems({QStringLiteral("V1234 : COM 3"), QStringLiteral("COM 4")});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy selections(&list, &TPortsListBox::SelectionClicked);
    const QPoint first = list.visualItemRect(list.item(0)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, first);
    QCOMPARE(selections.size(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, first);
    QCOMPARE(selections.size(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(1)).center());
    QCOMPARE(selections.size(), 2);
}

void TestWidgets::cutOffEntryShowsItsTextAsToolTip() {
    TPortsListBox list(nullptr);
    list.resize(120, 60);
    const QString longEntry = QStringLiteral("V1234 : rfc2217://serial-server.example:4001");
    list.addItems({QStringLiteral("COM 4"), longEntry});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const auto askForTip = [&list](int row) {
        const QPoint at = list.visualItemRect(list.item(row)).center();
        QHelpEvent tip(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &tip);
    };
    askForTip(1);
    QTRY_COMPARE(QToolTip::text(), longEntry);
    askForTip(0);
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestWidgets::levelFilterLetsEditingKeysThrough_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("keyText");  // as the platform gives it
    QTest::addColumn<QString>("expected"); // "12|34" with the cursor at the bar
    QTest::newRow("Delete as X11 gives it") << int(Qt::Key_Delete) << "\x7f"
                                            << "124";
    QTest::newRow("Delete without text") << int(Qt::Key_Delete) << ""
                                         << "124";
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b"
                               << "134";
    QTest::newRow("a digit") << int(Qt::Key_5) << "5"
                             << "12534";
    QTest::newRow("a letter is dropped") << int(Qt::Key_A) << "a"
                                         << "1234";
}

void TestWidgets::levelFilterLetsEditingKeysThrough() {
    QFETCH(int, key);
    QFETCH(QString, keyText);
    QFETCH(QString, expected);
    QLineEdit edit(QStringLiteral("1234"));
    TNumericalInput::Install(&edit);
    edit.setCursorPosition(2);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keyText);
    QApplication::sendEvent(&edit, &press);
    QCOMPARE(edit.text(), expected);
}

// "1,5" must not become 15, nor "1e3" 13 or "-5" 5 in silence: a decimal comma is a point,
// and a key the edit does not take, or has no room for, is told beside it.
void TestWidgets::levelFilterTellsWhatItDoesNotTake_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("told");
    const QString refused = TNumericalInput::RefusedText();
    const QString full = TNumericalInput::FullText(6);
    QTest::newRow("a decimal comma") << "1,5"
                                     << "1.5"
                                     << "";
    QTest::newRow("an exponent") << "1e3"
                                 << "13" << refused;
    QTest::newRow("a sign") << "-5"
                            << "5" << refused;
    QTest::newRow("a seventh character") << "1234567"
                                         << "123456" << full;
    QTest::newRow("a comma with no room") << "12345.,"
                                          << "12345." << full;
}

void TestWidgets::levelFilterTellsWhatItDoesNotTake() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QString, told);
    QToolTip::showText(QPoint(), QString()); // none left from another row
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QLineEdit edit;
    edit.setMaxLength(6);
    TNumericalInput::Install(&edit);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), expected);
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), told);
}

namespace {
QMessageBox* OpenMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}
} // namespace

// The credits may be opened while an operation waits on the link: the call returns with the
// box still open instead of running a loop of its own until the box is closed.
void TestWidgets::informationBoxLeavesTheCallerRunning() {
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TBoxMessageSink sink(&window);
    QTimer::singleShot(2000, [] { // ends a box that waits for its closing
        if (QMessageBox* box = OpenMessageBox())
            box->accept();
    });
    sink.ShowInformation(QStringLiteral("Information"), QStringLiteral("Lanterno"));
    QMessageBox* box = OpenMessageBox();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Lanterno"));
    box->accept();
    QTRY_VERIFY(!OpenMessageBox());
}

QTEST_MAIN(TestWidgets)
#include "test_widgets.moc"
