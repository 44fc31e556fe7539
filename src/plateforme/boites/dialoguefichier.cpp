// SPDX-License-Identifier: GPL-3.0-or-later
#include "plateforme/boites/dialoguefichier.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace plateforme {

DialogueFichier::DialogueFichier(Mode mode, QObject* parent) : QObject(parent), m_mode(mode) {}

bool DialogueFichier::Execute(QWidget* parent) {
    QFileDialog dialogue(parent);
    dialogue.setObjectName(QLatin1String(NomDialogueFichier));
    // Qt's own dialog, so that it behaves the same everywhere and tests can work it.
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    if (!m_titre.isEmpty())
        dialogue.setWindowTitle(m_titre);
    if (m_mode == Mode::Ouvrir) {
        dialogue.setAcceptMode(QFileDialog::AcceptOpen);
        // The name of a file that does not exist is accepted; loading it fails afterwards.
        dialogue.setFileMode(QFileDialog::AnyFile);
    } else {
        dialogue.setAcceptMode(QFileDialog::AcceptSave);
        dialogue.setFileMode(QFileDialog::AnyFile);
        dialogue.setOption(QFileDialog::DontConfirmOverwrite);
    }

    // No folder of its own: the proposed name's folder, otherwise the current one (not the folder Qt
    // remembers from an earlier run).
    const QFileInfo propose(m_nom);
    if (m_nom.contains(QLatin1Char('/'))) {
        dialogue.setDirectory(propose.absolutePath());
        dialogue.selectFile(propose.fileName());
    } else {
        dialogue.setDirectory(QDir::currentPath());
        if (!m_nom.isEmpty())
            dialogue.selectFile(m_nom);
    }

    if (dialogue.exec() != QDialog::Accepted)
        return false;
    const QStringList choisis = dialogue.selectedFiles();
    if (choisis.isEmpty())
        return false;
    m_nom = QFileInfo(choisis.first()).absoluteFilePath();
    return true;
}

} // namespace plateforme
