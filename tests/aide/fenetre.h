// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window under test: shown as at start-up, read and fed as the tst_app_* tests need. Header only,
// so that aidetests itself does not need the application.
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTest>
#include <string>

#include "FariboleurMF.h"
#include "plateforme/liste/listeboite.h"
#include "plateforme/memo/memosource.h"

namespace aide {

// The memo and the list hold 8-bit text: compare it byte for byte.
inline QByteArray Octets(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// False when the window never got the focus; key events would then go nowhere.
[[nodiscard]] inline bool Montre(QWidget& fenetre) {
    fenetre.show();
    fenetre.activateWindow();
    return QTest::qWaitForWindowActive(&fenetre);
}

inline QByteArray Memo(const TFariboleurForm& f) {
    return Octets(f.MemoSource->Text());
}

inline QStringList Mots(const TFariboleurForm& f) {
    QStringList mots;
    for (const std::string_view mot : f.ResListe->Items())
        mots << QString::fromLatin1(mot.data(), static_cast<qsizetype>(mot.size()));
    return mots;
}

inline void Remplit(TFariboleurForm& f, const QStringList& mots, const QList<int>& selection = {}) {
    for (const QString& mot : mots)
        f.ResListe->Add(mot.toStdString());
    for (int i : selection)
        f.ResListe->SetSelected(i, true);
}

} // namespace aide
