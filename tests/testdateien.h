// Files for a test in its temporary folder, and the working folder for a
// scope, so that files can be named relative to it.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// The file's full path; a test without its file cannot go on.
inline QString testdatei(const QTemporaryDir& ordner, const QString& name,
                         const QByteArray& bytes) {
    const QString pfad = ordner.filePath(name);
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("Testdatei %s nicht geschrieben", qPrintable(pfad));
    return pfad;
}

// Relative to the starting folder the files might lie on another drive.
class tarbeitsordner {
  public:
    explicit tarbeitsordner(const QString& ordner) { QDir::setCurrent(ordner); }
    ~tarbeitsordner() { QDir::setCurrent(alt); }
    tarbeitsordner(const tarbeitsordner&) = delete;
    tarbeitsordner& operator=(const tarbeitsordner&) = delete;

  private:
    const QString alt = QDir::currentPath();
};
