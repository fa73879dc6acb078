#include "widgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QUrl>

TBitBtn::TBitBtn(const QString& caption, const QPixmap& glyph, QWidget* parent)
    : QPushButton(caption, parent) {
    setIcon(QIcon(glyph));
    setIconSize(QSize(16, 16));
    // Right to left puts the icon after the text; the caption's own blank separates them.
    setLayoutDirection(Qt::RightToLeft);
}

TShape::TShape(TKind kind, QWidget* parent) : QWidget(parent), Kind(kind) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::SetBrush(const QColor& color, Qt::BrushStyle style) {
    Brush = color;
    Style = style;
    update();
}

void TShape::SetPen(const QColor& color, int width) {
    Pen = color;
    PenWidth = width;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, Kind == TKind::RoundRect);
    painter.setBrush(QBrush(Brush, Style));
    if (PenWidth > 0)
        painter.setPen(QPen(Pen, PenWidth));
    else
        painter.setPen(Qt::NoPen);
    const qreal inset = PenWidth / 2.0;
    const QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (Kind == TKind::RoundRect) {
        const qreal radius = qMin(area.width(), area.height()) / 4.0;
        painter.drawRoundedRect(area, radius, radius);
    } else {
        painter.drawRect(area);
    }
}

TClickLabel::TClickLabel(QWidget* parent) : QLabel(parent) {}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

void TClickLabel::enterEvent(QEnterEvent*) {
    emit MouseEntered();
}
void TClickLabel::leaveEvent(QEvent*) {
    emit MouseLeft();
}

TPanel::TPanel(const QColor& background, QWidget* parent) : TClickLabel(parent) {
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, background);
    setPalette(colors);
    setFrameShape(QFrame::NoFrame);
}

TImage::TImage(const QPixmap& picture, QWidget* parent) : TClickLabel(parent) {
    setPixmap(picture);
}

TUrlLabel::TUrlLabel(const QColor& color, const QColor& highlight, QWidget* parent)
    : TClickLabel(parent), Normal(color), Highlight(highlight) {
    setCursor(Qt::PointingHandCursor);
    SetColor(Normal);
}

void TUrlLabel::SetColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (click && !Url.isEmpty() && !QDesktopServices::openUrl(QUrl(Url)))
        QApplication::beep();
    TClickLabel::mouseReleaseEvent(event); // reports the click once the address is open
}

void TUrlLabel::enterEvent(QEnterEvent* event) {
    SetColor(Highlight);
    TClickLabel::enterEvent(event);
}
void TUrlLabel::leaveEvent(QEvent* event) {
    SetColor(Normal);
    TClickLabel::leaveEvent(event);
}

TMaskedEdit::TMaskedEdit(const QString& mask, QWidget* parent) : QLineEdit(parent) {
    QString pattern = mask.section(';', 0, 0);
    const bool blanksFirst = pattern.startsWith('!');
    if (blanksFirst)
        pattern.remove(0, 1);
    Width = int(pattern.size());
    // "!" moves the blanks of unfilled optional places ("9") in front; the places of required
    // digits ("0") keep their blanks where nothing was typed ("12  ").
    RightAligned = blanksFirst && pattern.contains('9');
    // Qt's "0" is a digit place that may stay blank. Typing overwrites place by place, so an
    // edit full of blanks still takes digits; required digits are not enforced on leaving, so
    // a partly typed serial reads as typed.
    setInputMask(QString(Width, u'0') + QStringLiteral("; "));
    connect(this, &QLineEdit::editingFinished, this, &TMaskedEdit::JustifyText);
}

QString TMaskedEdit::Justified(const QString& text) const {
    if (RightAligned)
        return text.trimmed().rightJustified(Width, ' ');
    return text.left(Width).leftJustified(Width, ' ');
}

void TMaskedEdit::setText(const QString& text) {
    const QString justified = Justified(text);
    if (justified != displayText())
        QLineEdit::setText(justified);
}

void TMaskedEdit::JustifyText() {
    setText(text());
}

namespace {
// Rows of 20 pixels; the text on one line, vertically centred, 2 pixels from the left.
class TPortRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {0, 20};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& colors = option.palette;
        if (selected)
            painter->fillRect(option.rect, colors.brush(QPalette::Highlight));
        painter->setPen(colors.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        const QRect textArea = option.rect.adjusted(2, 0, 0, 0);
        painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data().toString());
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(colors.color(QPalette::Text), 1, Qt::DotLine));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }
};
} // namespace

TPortsListBox::TPortsListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new TPortRowDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A focus rectangle alone (focus entering the list) selects nothing.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { emit SelectionClicked(); });
}

QListWidgetItem* TPortsListBox::SelectedEntry() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TPortsListBox::mousePressEvent(QMouseEvent* event) {
    QListWidgetItem* before = SelectedEntry();
    QListWidget::mousePressEvent(event);
    // A click on the entry already selected is a selection too; a change reports itself.
    if (before && SelectedEntry() == before && itemAt(event->position().toPoint()) == before)
        emit SelectionClicked();
}

TRadioGroup::TRadioGroup(const QString& caption, int items, int columns, QWidget* parent)
    : QGroupBox(caption, parent) {
    auto* grid = new QGridLayout(this);
    Group = new QButtonGroup(this);
    QButtonGroup* group = Group;
    const int rows = (items + columns - 1) / columns;
    for (int i = 0; i < items; ++i) {
        auto* button = new QRadioButton(QStringLiteral(" "), this);
        grid->addWidget(button, i % rows, i / rows);
        group->addButton(button, i);
        Buttons.append(button);
    }
    connect(group, &QButtonGroup::buttonClicked, this, [this] { emit Clicked(); });
}

int TRadioGroup::ItemIndex() const {
    for (int i = 0; i < Buttons.size(); ++i)
        if (Buttons[i]->isChecked())
            return i;
    return -1;
}

void TRadioGroup::SetItemIndex(int index) {
    // Unchecking every button needs the exclusivity off for a moment.
    Group->setExclusive(false);
    for (int i = 0; i < Buttons.size(); ++i)
        Buttons[i]->setChecked(i == index);
    Group->setExclusive(true);
}
