// Whether closing would lose something: the program list and the editor's
// text as they were when a program was last loaded or saved, and a
// prediction of the desk check typed but not yet taken by F8. The window
// asks before it closes, the page before it is left, by the same rule.
#pragma once

#include <QString>
#include <QStringList>

class tsicherung {
  public:
    void merken(const QStringList& liste, const QString& editor) {
        liste_ = liste;
        editor_ = editor;
    }
    // Empty loses nothing: "Neu" empties the list, and an editor emptied
    // holds nothing typed.
    bool ginge_verloren(const QStringList& liste, const QString& editor) const {
        return (!liste.isEmpty() && liste != liste_) || (!editor.isEmpty() && editor != editor_);
    }
    // Saving the program does not keep a prediction: the question names it
    // apart, so this asks only about the program.
    bool ginge_verloren(const QStringList& liste, const QString& editor,
                        bool vorhersage_offen) const {
        return vorhersage_offen || ginge_verloren(liste, editor);
    }

  private:
    QStringList liste_;
    QString editor_;
};
