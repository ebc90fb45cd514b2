// A pseudo terminal for a child process: what a person at a terminal sees,
// as it arrives. Windows has consoles instead; scripts/windows.sh checks one.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>
#endif

class tterminal {
  public:
#ifdef Q_OS_UNIX
    tterminal() {
        haupt = posix_openpt(O_RDWR | O_NOCTTY);
        if (haupt < 0 || grantpt(haupt) != 0 || unlockpt(haupt) != 0 || !ptsname(haupt))
            return;
        name_ = QString::fromLocal8Bit(ptsname(haupt));
    }
    ~tterminal() {
        if (haupt >= 0)
            close(haupt);
    }
    bool offen() const {
        return !name_.isEmpty();
    }
    const char* warum() const {
        return "Kein Pseudoterminal zu haben";
    }

    // What arrived until the text came or the time ran out.
    QByteArray lesen_bis(const QByteArray& text, int ms) const {
        QByteArray gelesen;
        QDeadlineTimer frist(ms);
        while (!gelesen.contains(text) && !frist.hasExpired()) {
            pollfd warten{haupt, POLLIN, 0};
            if (poll(&warten, 1, static_cast<int>(frist.remainingTime())) <= 0)
                continue;
            char puffer[256];
            const ssize_t n = read(haupt, puffer, sizeof puffer);
            if (n <= 0)
                break;
            gelesen.append(puffer, static_cast<qsizetype>(n));
        }
        return gelesen;
    }
#else
    tterminal() = default;
    bool offen() const {
        return false;
    }
    const char* warum() const {
        return "Windows hat Konsolen statt Terminals";
    }
    QByteArray lesen_bis(const QByteArray&, int) const {
        return {};
    }
#endif
    tterminal(const tterminal&) = delete;
    tterminal& operator=(const tterminal&) = delete;

    // The terminal's device, for the child's standard output or error.
    const QString& name() const {
        return name_;
    }

  private:
    QString name_;
#ifdef Q_OS_UNIX
    int haupt = -1;
#endif
};
