/*
 * Builds the window icon from embedded PNG files, one for each listed size.
 */
#include "windowicon.h"

QIcon WindowIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/org.lanterno.lanterno.png").arg(size),
                     QSize(size, size));
    return icon;
}
