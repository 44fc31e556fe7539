// SPDX-License-Identifier: GPL-3.0-or-later
#include "Depots.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <utility>

Depots::Depots(QWidget* fenetre, QWidget* volet, std::function<bool()> ouvrable,
               std::function<void(const QString&)> ouvre, QObject* parent)
    : QObject(parent), m_fenetre(fenetre), m_volet(volet), m_ouvrable(std::move(ouvrable)),
      m_ouvre(std::move(ouvre)) {
    fenetre->setAcceptDrops(true);
    fenetre->installEventFilter(this);
    volet->installEventFilter(this);
}

bool Depots::Depot(QEvent* e) {
    auto* depot = static_cast<QDropEvent*>(e);
    const QMimeData* donnees = depot->mimeData();
    if (donnees == nullptr || !donnees->hasUrls())
        return false;
    // One text at a time, as the open dialog gives: the first file dropped, the others left.
    const QList<QUrl> urls = donnees->urls();
    const auto local = std::find_if(urls.begin(), urls.end(), [](const QUrl& u) { return u.isLocalFile(); });
    // The open command is there only while idle, as its button.
    if (local == urls.end() || !m_ouvrable()) {
        depot->ignore();
        return true;
    }
    depot->setDropAction(Qt::CopyAction);
    depot->accept();
    if (e->type() == QEvent::Drop) {
        const QString nom = local->toLocalFile();
        m_fenetre->activateWindow();
        // After the drop has returned to its source: the open command may ask its question.
        QTimer::singleShot(0, m_fenetre, [ouvre = m_ouvre, nom] { ouvre(nom); });
    }
    return true;
}

bool Depots::eventFilter(QObject* objet, QEvent* e) {
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (objet == m_fenetre || objet == m_volet)
            return Depot(e);
        break;
    default:
        break;
    }
    return QObject::eventFilter(objet, e);
}
