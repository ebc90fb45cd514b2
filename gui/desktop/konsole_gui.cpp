/*
 * Writes a text to wherever the user can see it, trying one way after another on Windows: the
 * standard handle, the parent's console, a message box. The first way that works ends the
 * function. Elsewhere the text goes to the standard stream as UTF-8.
 */
#include "konsole_gui.h"

#include <QString>
#include <cstdio>

#ifdef Q_OS_WIN
#include <QApplication>
#include <QMessageBox>
#include <windows.h>

void auf_konsole(const QString& text, bool fehler) {
    const HANDLE aus = GetStdHandle(fehler ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD art = aus && aus != INVALID_HANDLE_VALUE ? GetFileType(aus) : FILE_TYPE_UNKNOWN;
    // A handle of its own only when redirected, or handed over by a
    // terminal that is no Windows console (Wine, mintty).
    if (art == FILE_TYPE_CHAR) {
        // WriteConsoleW takes UTF-16, so umlauts do not depend on the console's code page.
        const QString zeilen = QString(text).replace(u'\n', QStringLiteral("\r\n"));
        DWORD geschrieben = 0;
        if (WriteConsoleW(aus, reinterpret_cast<const wchar_t*>(zeilen.utf16()),
                          DWORD(zeilen.size()), &geschrieben, nullptr))
            return;
    }
    // A character device that WriteConsoleW refused gets the bytes too, as files and pipes do,
    // with the line ends unchanged.
    if (art == FILE_TYPE_DISK || art == FILE_TYPE_PIPE || art == FILE_TYPE_CHAR) {
        const QByteArray bytes = text.toUtf8();
        DWORD geschrieben = 0;
        WriteFile(aus, bytes.constData(), DWORD(bytes.size()), &geschrieben, nullptr);
        return;
    }
    // The prompt has already shown its next line; the text follows it.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        // The standard handles were no use above, so the attached console's output is opened by
        // name.
        const HANDLE konsole = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
        if (konsole != INVALID_HANDLE_VALUE) {
            const QString zeilen = QString(text).replace(u'\n', QStringLiteral("\r\n"));
            DWORD geschrieben = 0;
            WriteConsoleW(konsole, reinterpret_cast<const wchar_t*>(zeilen.utf16()),
                          DWORD(zeilen.size()), &geschrieben, nullptr);
            CloseHandle(konsole);
            FreeConsole();
            return;
        }
        // Attached, but its output could not be opened: the console is let go and the message box
        // takes over.
        FreeConsole();
    }
    int argc = 0;
    // A message box needs an application object, and main has not created its own yet.
    QApplication anwendung(argc, nullptr);
    if (fehler)
        QMessageBox::warning(nullptr, QStringLiteral(KALKULON_TITEL), text);
    else
        QMessageBox::information(nullptr, QStringLiteral(KALKULON_TITEL), text);
}
#else
void auf_konsole(const QString& text, bool fehler) {
    const QByteArray bytes = text.toUtf8();
    std::FILE* datei = fehler ? stderr : stdout;
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), datei);
    std::fflush(datei);
}
#endif
