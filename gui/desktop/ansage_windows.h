// UI Automation's notification event is what NVDA and Narrator speak
// unasked. Qt 6.4 raises it only for a value change carrying a text, and
// then as "most recent", which NVDA takes as leave to cut off what it is
// saying, such as the focus announcement of a box that just closed (and Qt
// 6.8 drops that path). So the window raises it itself, from a provider of
// its own, to be spoken after what is being said.
#pragma once

#include <QObject>
#include <functional>
// Windows' own types first, then the ones UI Automation builds on them.
#include <windows.h>

#include <uiautomationcore.h>

class QWidget;

// MinGW-w64 10 does not declare them; the values are Windows'.
constexpr int uia_art_erledigt = 2;      // NotificationKind_ActionCompleted
constexpr int uia_alle_nacheinander = 2; // NotificationProcessing_All

class tuia_ansage : public QObject {
    Q_OBJECT
  public:
    explicit tuia_ansage(QWidget* fenster);
    ~tuia_ansage() override;
    void sagen(const QString& text);

    // Looked up at run time: Windows before 10 (1709) and Wine 8 lack
    // UiaRaiseNotificationEvent, and then nothing is said. A test puts its
    // own in their place.
    std::function<BOOL()> hoeren;
    std::function<HRESULT(IRawElementProviderSimple*, int art, int verarbeitung, BSTR text,
                          BSTR kennung)>
        melden;

  private:
    QWidget* fenster_;
    IRawElementProviderSimple* quelle_ = nullptr;
};

// The window's own, made with its first sentence.
tuia_ansage* uia_ansage(QWidget* fenster);
