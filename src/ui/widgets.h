#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// The small set of controls the window is built from. Each does one thing the plain Qt
// widget does not: fixed glyph placement, shapes, masked input, clickable pictures.

// A push button whose 16 x 16 glyph stands right of its caption.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    TBitBtn(const QString& caption, const QPixmap& glyph, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A filled shape: a plain or rounded rectangle with an optional outline, or a hatch.
class TShape : public QWidget {
    Q_OBJECT
public:
    enum class TKind { Rectangle, RoundRect };
    TShape(TKind kind, QWidget* parent);
    void SetBrush(const QColor& color, Qt::BrushStyle style = Qt::SolidPattern);
    void SetPen(const QColor& color, int width); // width 0: no outline

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TKind Kind;
    QColor Brush = Qt::white;
    Qt::BrushStyle Style = Qt::NoBrush;
    QColor Pen = Qt::black;
    int PenWidth = 0;
};

// A label in the bold face of `font`. With `overstrike` it draws its text a second time one pixel
// to the right, one pixel wider: for bold faces whose strokes are no heavier than the regular ones.
class TBoldLabel : public QLabel {
    Q_OBJECT
public:
    TBoldLabel(const QString& text, QFont font, bool overstrike, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool Overstrike;
};

// A label that reports clicks and the mouse entering and leaving (help texts); the base of
// the clickable pictures and panels below.
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit TClickLabel(QWidget* parent);

signals:
    void Clicked();
    void MouseEntered();
    void MouseLeft();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// A band or panel: plain background, no bevel.
class TPanel : public TClickLabel {
    Q_OBJECT
public:
    TPanel(const QColor& background, QWidget* parent);
};

// A picture that reports clicks and the mouse entering and leaving.
class TImage : public TClickLabel {
    Q_OBJECT
public:
    TImage(const QPixmap& picture, QWidget* parent);
};

// A hyperlink label: hand cursor and its highlight colour while the mouse is over its text; a
// click on the text opens its address (a beep when the system cannot) and then reports the
// click. The rest of its area is inert.
class TUrlLabel : public TClickLabel {
    Q_OBJECT
public:
    TUrlLabel(const QColor& color, const QColor& highlight, QWidget* parent);
    void SetUrl(const QString& url) { Url = url; }
    // Where the text is drawn: the label reacts only there, not in the rest of its area.
    QRect TextArea() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetColor(const QColor& color);
    void SetPointedAt(bool pointed);
    QString Url;
    QColor Normal;
    QColor Highlight;
};

// A line edit with a digits mask: "0" a required digit, "9" an optional one; with a leading
// "!" the blanks of unfilled places stand in front of the digits once editing ends ("  10").
// The text is always read at full width, blanks included, as the handlers expect.
class TMaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    TMaskedEdit(const QString& mask, QWidget* parent);
    // Sets the text as the mask shows it ("10" becomes "  10"); raises the change event only
    // when that differs from the current text. Hides QLineEdit::setText on purpose.
    void setText(const QString& text);
    // The digits as the mask places them in its full width.
    QString Justified(const QString& text) const;
    // The full width, blanks included. Hides QLineEdit::text, which drops the blanks.
    QString text() const { return displayText(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void JustifyText();
    int Width = 0;
    bool RightAligned = false;
};

// The ports list: fixed rows of 20 pixels, each entry's text on one line, 2 pixels from the
// left, the whole text as a tool tip where it is cut off. Reports each change of the
// selection, by mouse or keyboard; a click on the entry already selected changes nothing.
class TPortsListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TPortsListBox(QWidget* parent);
    QListWidgetItem* SelectedEntry() const; // null when no entry is selected

signals:
    void SelectionClicked();
    // The chosen entry's menu was asked for: a right click, the Menu key or Shift+F10.
    // `at` is where it opens, in global coordinates.
    void MenuRequested(const QPoint& at);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Once an entry is chosen, no click or key leaves the list without one: Ctrl+click and
    // Ctrl+Space on the chosen entry, or a click below the entries, change nothing.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void showEvent(QShowEvent* event) override;
};

// A radio group that fills its items column by column; single items can be disabled.
// Setting the selection from code raises no click.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, int items, int columns, QWidget* parent);
    int ItemIndex() const; // -1 when none
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const { return Buttons.at(index); }
    int Count() const { return int(Buttons.size()); }
    // Without its frame the group paints nothing of its own: only the items show, on the
    // colour beneath. The caption stays the group's accessible title.
    void SetFrameVisible(bool visible);

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceTabStop();

    bool FrameVisible = true;
    class QButtonGroup* Group = nullptr;
    QList<QRadioButton*> Buttons;
};
