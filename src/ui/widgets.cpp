#include "widgets.h"

#include "ownfocus.h"

#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QUrl>

TBitBtn::TBitBtn(const QString& caption, const QPixmap& glyph, QWidget* parent)
    : QPushButton(caption, parent) {
    setIcon(QIcon(glyph));
    setIconSize(QSize(16, 16));
    // Right to left puts the icon after the text; the caption's own blank separates them.
    setLayoutDirection(Qt::RightToLeft);
}

// Enter presses the focused button, as Space does: a plain widget window has no default
// button to take it otherwise.
void TBitBtn::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        animateClick();
        return;
    }
    QPushButton::keyPressEvent(event);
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

TBoldLabel::TBoldLabel(const QString& text, QFont font, bool overstrike, QWidget* parent)
    : QLabel(text, parent), Overstrike(overstrike) {
    font.setBold(true);
    setFont(font);
}

QSize TBoldLabel::sizeHint() const {
    return QLabel::sizeHint() + QSize(Overstrike ? 1 : 0, 0);
}

void TBoldLabel::paintEvent(QPaintEvent* event) {
    if (!Overstrike) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    for (const QRect& stroke : {area, area.translated(1, 0)})
        style()->drawItemText(&painter, stroke, int(alignment()), palette(), isEnabled(), text(),
                              foregroundRole());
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
    setMouseTracking(true);
    SetColor(Normal);
}

void TUrlLabel::SetColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

QRect TUrlLabel::TextArea() const {
    return fontMetrics().boundingRect(contentsRect(), int(alignment()) | Qt::TextSingleLine,
                                      text());
}

void TUrlLabel::SetPointedAt(bool pointed) {
    SetColor(pointed ? Highlight : Normal);
    if (pointed)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !TextArea().contains(event->position().toPoint()))
        return;
    if (!Url.isEmpty() && !QDesktopServices::openUrl(QUrl(Url)))
        QApplication::beep();
    emit Clicked(); // once the address is open
}

void TUrlLabel::mouseMoveEvent(QMouseEvent* event) {
    SetPointedAt(TextArea().contains(event->position().toPoint()));
    TClickLabel::mouseMoveEvent(event);
}

void TUrlLabel::enterEvent(QEnterEvent* event) {
    SetPointedAt(TextArea().contains(event->position().toPoint()));
    TClickLabel::enterEvent(event);
}
void TUrlLabel::leaveEvent(QEvent* event) {
    SetPointedAt(false);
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

// Typing fills the mask place by place from the cursor: in an edit with nothing in it, a
// click anywhere starts at the first place, so that what is typed is what the edit holds.
void TMaskedEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && displayText().trimmed().isEmpty())
        setCursorPosition(0);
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
        const QRect textArea = option.rect.adjusted(TextLeft, 0, 0, 0);
        // Entries that differ only in their port's end (two ports of one server, say) stay
        // apart when cut short: the cut goes in the middle, keeping the identity and the end.
        const QString shown = option.fontMetrics.elidedText(index.data().toString(),
                                                            Qt::ElideMiddle, textArea.width());
        painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(colors.color(QPalette::Text), 1, Qt::DotLine));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }
    // An entry's tool tip shows what the entry has to tell (why a port was refused, what
    // answered on it), after the entry's whole text when the list's edge cuts it off.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data().toString();
        QStringList lines;
        if (TextLeft + option.fontMetrics.horizontalAdvance(text) > option.rect.width())
            lines << text;
        if (const QString tip = index.data(Qt::ToolTipRole).toString(); !tip.isEmpty())
            lines << tip;
        if (lines.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPos(), lines.join(u'\n'), view, option.rect);
        return true;
    }

private:
    static constexpr int TextLeft = 2;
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

QItemSelectionModel::SelectionFlags TPortsListBox::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags asked = QListWidget::selectionCommand(index, event);
    const bool chosen = !selectedItems().isEmpty();
    const bool empties =
        !index.isValid() || asked.testFlag(QItemSelectionModel::Deselect) ||
        (asked.testFlag(QItemSelectionModel::Toggle) && selectionModel()->isSelected(index));
    if (chosen && empties)
        return QItemSelectionModel::NoUpdate;
    return asked;
}

// On a screen scaled by a fraction (150 %), the frame's one-pixel lines fall between device
// pixels, and the rows' area, rounded outwards, would paint over the top and right ones. A
// pixel of room inside the frame keeps them; at whole scales the rows fill the frame as drawn.
void TPortsListBox::contextMenuEvent(QContextMenuEvent* event) {
    emit MenuRequested(event->globalPos());
}

// Not every window system turns these keys into a context menu event; some turn the Menu key
// into both, and the window opens one menu for the two.
void TPortsListBox::keyPressEvent(QKeyEvent* event) {
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (!shiftF10 && event->key() != Qt::Key_Menu)
        return QListWidget::keyPressEvent(event);
    const QListWidgetItem* entry = SelectedEntry();
    const QRect area = entry ? visualItemRect(entry) : viewport()->rect();
    emit MenuRequested(viewport()->mapToGlobal(area.center()));
}

void TPortsListBox::showEvent(QShowEvent* event) {
    const qreal ratio = devicePixelRatioF();
    const int room = qFuzzyCompare(ratio, qreal(qRound(ratio))) ? 0 : 1;
    setViewportMargins(room, room, room, room);
    QListWidget::showEvent(event);
}

QListWidgetItem* TPortsListBox::SelectedEntry() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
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
        connect(button, &QAbstractButton::toggled, this, &TRadioGroup::PlaceTabStop);
        button->installEventFilter(this);
    }
    connect(group, &QButtonGroup::buttonClicked, this, [this] { emit Clicked(); });
}

// Tab enters the group at its checked item, as it enters a radio group on Windows: that item
// alone is a tab stop, and the arrow keys move between the items. With none checked, or the
// checked one disabled, every item is, until Qt makes the one that takes the focus the only one.
void TRadioGroup::PlaceTabStop() {
    const int index = ItemIndex();
    QRadioButton* checked = index >= 0 ? Buttons[index] : nullptr;
    const bool single = checked && checked->isEnabledTo(this);
    for (QRadioButton* button : Buttons) {
        const Qt::FocusPolicy own = OwnFocusPolicy(button);
        const bool stop = !single || button == checked;
        SetOwnFocusPolicy(button, stop ? Qt::FocusPolicy(own | Qt::TabFocus)
                                       : Qt::FocusPolicy(own & ~Qt::TabFocus));
    }
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        PlaceTabStop();
    return QGroupBox::eventFilter(watched, event);
}

int TRadioGroup::ItemIndex() const {
    for (int i = 0; i < Buttons.size(); ++i)
        if (Buttons[i]->isChecked())
            return i;
    return -1;
}

void TRadioGroup::SetFrameVisible(bool visible) {
    FrameVisible = visible;
    update();
}

void TRadioGroup::paintEvent(QPaintEvent* event) {
    if (FrameVisible)
        QGroupBox::paintEvent(event);
}

void TRadioGroup::SetItemIndex(int index) {
    // Unchecking every button needs the exclusivity off for a moment.
    Group->setExclusive(false);
    for (int i = 0; i < Buttons.size(); ++i)
        Buttons[i]->setChecked(i == index);
    Group->setExclusive(true);
}
