// The submissions named on the command line: a folder stands for its
// files that are not hidden, a pattern with * or ? in its last part for the files it matches.
// A Windows prompt hands patterns over as typed; a Linux shell hands over
// a pattern it found nothing for. So the runner reads them the same way on
// every system.
#pragma once

#include <QString>
#include <QStringList>

struct tdateiliste {
    QStringList dateien;
    // "NAME: TEXT" for each folder or pattern that named no file.
    QStringList leer;
    // Whether a folder or a pattern stood for files.
    bool gesammelt = false;
};

// Each folder's and each pattern's files sorted by name, case ignored as
// Windows sorts them; not into subfolders; the files named in ausser (the
// exercise, the class table) not. Other arguments stay as given.
tdateiliste dateien_aufloesen(const QStringList& argumente, const QStringList& ausser = {});
