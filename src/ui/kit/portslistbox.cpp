#include "portslistbox.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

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
