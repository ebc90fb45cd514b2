// The desktop's file dialog for every command that asks for a file: Qt's
// own dialog, large enough, and leaving none of its state behind.
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

// The chosen file's path; empty when cancelled.
QString datei_erfragen(QWidget* eltern, QFileDialog::AcceptMode art, const QStringList& filter = {},
                       const QString& ordner = {});
