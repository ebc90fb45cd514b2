// Starts kalkulon-lauf as a teacher does, in a folder of the test's choice,
// and hands back its exit status and both outputs as text.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

struct tergebnis {
    int status = -1;
    QString aus;
    QString fehler;
};

inline tergebnis starte(const QStringList& argumente, const QString& ordner = {}) {
    QProcess prozess;
    if (!ordner.isEmpty())
        prozess.setWorkingDirectory(ordner);
    prozess.start(QStringLiteral(KALKULON_LAUF), argumente);
    if (!prozess.waitForStarted())
        qFatal("kalkulon-lauf startet nicht");
    // Nothing to read: a run that asked for input would wait for ever.
    prozess.closeWriteChannel();
    if (!prozess.waitForFinished(60'000) || prozess.exitStatus() != QProcess::NormalExit)
        qFatal("kalkulon-lauf endet nicht regulär");
    return {prozess.exitCode(), QString::fromUtf8(prozess.readAllStandardOutput()),
            QString::fromUtf8(prozess.readAllStandardError())};
}
