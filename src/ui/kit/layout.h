#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class TPanel;
class TShape;
class QLabel;

// Helpers the band builders share: fonts, fixed placement, names and hints.
namespace Layout {
inline const QColor Silver(0xC0, 0xC0, 0xC0);
inline const QColor AdvancedGrey(0xF0, 0xF0, 0xF0);
inline const QColor HelpYellow(0xFF, 0xFF, 0xC0);
inline const QColor IndicatorBlue(0x7D, 0xA3, 0xDF);

// Tahoma 11 pixels (or a metric-compatible face where Tahoma is missing).
QFont WindowFont(int pixels = 11);
// Consolas 13 pixels (or a close monospaced face).
QFont EditFont();
// Makes Tahoma available from the fonts installed beside the system's own, if any.
void LoadFallbackFonts();
// A label in the window's font made bold, named and placed as PlaceAuto does.
QLabel* BoldLabel(QWidget* parent, const char* name, const QString& text, int x, int y);

// Names the control, places it at client coordinates of its parent and returns it.
template <typename W> W* Place(W* widget, const char* name, int x, int y, int w, int h) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}
// Names the control and puts its top-left corner at x, y; it takes its text's size.
template <typename W> W* PlaceAuto(W* widget, const char* name, int x, int y) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->adjustSize();
    widget->move(x, y);
    return widget;
}
// The hint as tool tip and accessible description; the accessible name is the caption, or
// the hint where the control has no caption.
void SetHint(QWidget* widget, const QString& hint, const QString& caption = {});
// A cover panel filling `band`, holding a shape that fills it and a grey caption centred
// across the band at `labelTop`. The shape is transparent until start-up makes it opaque.
struct TCover {
    TPanel* Panel;
    TShape* Shape;
    QLabel* Label;
};
TCover MakeCover(QWidget* band, const char* panelName, const char* shapeName, const char* labelName,
                 const QString& caption, int labelTop, const QString& hint);
// Fills the cover's shape and panel with `color`. The panel then counts as opaque, so the
// band controls beneath it are not painted while it lies over them.
void MakeCoverOpaque(const TCover& cover, const QColor& color);

// A label in the window's font with grey or default text.
void SetTextColor(QWidget* widget, const QColor& color);
} // namespace Layout
