/*
 * Shows messages as plain text, so markup appears as typed: ShowMessage blocks in exec, while
 * ShowInformation leaves a heap box open that deletes itself once closed.
 */
#include "messagesink.h"

#include <QMessageBox>

void TBoxMessageSink::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Lanterno"), text, QMessageBox::Ok, Parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TBoxMessageSink::ShowInformation(const QString& caption, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok, Parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
