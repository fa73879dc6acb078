/*
 * Makes the 16 by 16 help picture of a band and switches the application-wide override cursor
 * while the mouse enters and leaves.
 */
#include "helpimage.h"

#include "glyphs.h"
#include "layout.h"
#include "uilog.h"
#include "image.h"

#include <QApplication>

TImage* MakeHelpImage(QWidget* band, const char* name, int x, int y, const QString& hint) {
    auto* image = Layout::Place(new TImage(Glyphs::HelpDisc(), band), name, x, y, 16, 16);
    Layout::SetHint(image, hint);
    QObject::connect(image, &TImage::Clicked, image,
                     [image] { LogUserAction(image->objectName()); });
    QObject::connect(image, &TImage::MouseEntered, image, &ShowHandCursor);
    QObject::connect(image, &TImage::MouseLeft, image, &ShowNormalCursor);
    return image;
}

void ShowHandCursor() {
    // Override cursors form a stack; pushing only onto an empty one keeps repeated enters from
    // piling up.
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::PointingHandCursor);
}

void ShowNormalCursor() {
    // Empties the whole stack, however many cursors were pushed.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
