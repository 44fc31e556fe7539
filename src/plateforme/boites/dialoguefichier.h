// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace plateforme {

// The standard open and save dialogs: no filter, no default extension, no folder of their own.
// The open dialog accepts the name of a file that does not exist; the save dialog replaces a file without
// a question. Each proposes the name last confirmed in it (FileName, which can also be set beforehand).
class DialogueFichier : public QObject {
    Q_OBJECT
public:
    enum class Mode { Ouvrir, Enregistrer };

    DialogueFichier(Mode mode, QObject* parent);

    // The title says what the dialog opens or saves; without one, the platform's.
    void SetTitre(const QString& titre) { m_titre = titre; }

    QString FileName() const { return m_nom; }
    void SetFileName(const QString& nom) { m_nom = nom; }

    // Shows the dialog modally; true with FileName holding the full path when a name was confirmed.
    bool Execute(QWidget* parent);

private:
    Mode m_mode;
    QString m_nom;
    QString m_titre;
};

inline constexpr const char* NomDialogueFichier = "DialogueFichier";

} // namespace plateforme
