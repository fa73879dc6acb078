#include "layout.h"

#include "boldlabel.h"
#include "panel.h"
#include "shape.h"

#include <QFile>
#include <QFontDatabase>

namespace Layout {
namespace {
// Wine's Tahoma Bold is wider than its regular face but its strokes are no heavier.
bool WineBoldLoaded = false;
} // namespace

QFont WindowFont(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixels);
    return font;
}

QFont EditFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Consolas"), QStringLiteral("Inconsolata"),
                      QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    return font;
}

void LoadFallbackFonts() {
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return;
    // Debian's fonts-wine ships a Tahoma with the same metrics outside fontconfig's folders.
    const QString regular = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    const QString bold = QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf");
    if (QFile::exists(regular))
        QFontDatabase::addApplicationFont(regular);
    if (QFile::exists(bold))
        WineBoldLoaded = QFontDatabase::addApplicationFont(bold) >= 0;
}

QLabel* BoldLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    return PlaceAuto(new TBoldLabel(text, WindowFont(), WineBoldLoaded, parent), name, x, y);
}

void SetHint(QWidget* widget, const QString& hint, const QString& caption) {
    if (!hint.isEmpty())
        widget->setToolTip(hint);
    widget->setAccessibleDescription(hint);
    const QString name = caption.trimmed();
    widget->setAccessibleName(name.isEmpty() ? hint : name);
}

TCover MakeCover(QWidget* band, const char* panelName, const char* shapeName, const char* labelName,
                 const QString& caption, int labelTop, const QString& hint) {
    TCover cover;
    cover.Panel =
        Place(new TPanel(Qt::transparent, band), panelName, 0, 0, band->width(), band->height());
    cover.Panel->setAutoFillBackground(false);
    SetHint(cover.Panel, hint, caption);
    cover.Shape = Place(new TShape(TShape::TKind::Rectangle, cover.Panel), shapeName, 0, 0,
                        band->width(), band->height());
    cover.Label = new QLabel(caption, cover.Panel);
    SetTextColor(cover.Label, Qt::gray);
    cover.Label->adjustSize();
    PlaceAuto(cover.Label, labelName, (band->width() - cover.Label->width()) / 2, labelTop);
    return cover;
}

void MakeCoverOpaque(const TCover& cover, const QColor& color) {
    cover.Shape->SetBrush(color);
    QPalette colors = cover.Panel->palette();
    colors.setColor(QPalette::Window, color);
    cover.Panel->setPalette(colors);
    cover.Panel->setAutoFillBackground(true);
}

void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette colors = widget->palette();
    colors.setColor(QPalette::WindowText, color);
    widget->setPalette(colors);
}
} // namespace Layout
