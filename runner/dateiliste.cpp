/*
 * Turns command-line arguments into a list of files in the order given. Folders and patterns go
 * through passende, which lists one directory; anything else is taken over untouched. A folder or
 * pattern without a file leaves a message in leer instead of stopping the others.
 */
#include "dateiliste.h"

#include "werkzeug.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

bool ist_muster(QStringView name) {
    return name.contains(u'*') || name.contains(u'?');
}

// The files of ordner that match filter, with ordner's own spelling in
// front; hidden files and those in ausser left out.
QStringList passende(const QString& ordner, const QString& filter, const QStringList& ausser) {
    // "abgaben" becomes "abgaben/", so the results read "abgaben/anna.txt"; an empty folder part
    // stays empty and gives just "anna.txt".
    const QString vorne = ordner.isEmpty() || ordner.endsWith(u'/') ? ordner : ordner + u'/';
    QStringList dateien;
    const QDir dir(ordner.isEmpty() ? QStringLiteral(".") : ordner);
    for (const QString& name :
         dir.entryList({filter}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const QFileInfo info(dir.filePath(name));
        // Compares files, not spellings, so an excluded file is recognised when its path is
        // written another way.
        if (std::none_of(ausser.cbegin(), ausser.cend(),
                         [&info](const QString& a) { return QFileInfo(a) == info; }))
            dateien.append(vorne + name);
    }
    return dateien;
}

} // namespace

tdateiliste dateien_aufloesen(const QStringList& argumente, const QStringList& ausser) {
    tdateiliste liste;
    for (const QString& argument : argumente) {
        const QFileInfo info(argument);
        if (info.isDir()) {
            // A pupil who typed "anna" in the save dialog saved no .txt.
            const QStringList dateien = passende(argument, QStringLiteral("*"), ausser);
            if (dateien.isEmpty())
                liste.leer.append(systempfad(argument) +
                                  QStringLiteral(": keine Datei in diesem Ordner"));
            liste.dateien += dateien;
            liste.gesammelt = true;
            continue;
        }
        const QString pfad = QDir::fromNativeSeparators(argument);
        // "a/b*.txt" splits into "a/" and "b*.txt". Without a slash strich is -1: the name is then
        // the whole argument and the folder part is empty.
        const qsizetype strich = pfad.lastIndexOf(u'/');
        const QString name = pfad.mid(strich + 1);
        // A file that really has * or ? in its name is taken literally. A missing file without
        // either stays in the list, so that reading it reports the error.
        if (info.exists() || !ist_muster(name)) {
            liste.dateien.append(argument);
            continue;
        }
        const QStringList dateien = passende(pfad.left(strich + 1), name, ausser);
        liste.gesammelt = true;
        if (dateien.isEmpty())
            liste.leer.append(systempfad(argument) +
                              QStringLiteral(": keine Datei passt auf dieses Muster"));
        liste.dateien += dateien;
    }
    return liste;
}
