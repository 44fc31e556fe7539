// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// Files dropped anywhere on the window, the pane included (text dropped there is the pane's): the first
// local file is opened as the open command opens a name.
class Depots : public QObject {
    Q_OBJECT
public:
    // fenetre and volet take the drops; ouvrable: whether the open command is there (only while idle, as
    // its button); ouvre: opens a file, called once the drop has returned to its source.
    Depots(QWidget* fenetre, QWidget* volet, std::function<bool()> ouvrable,
           std::function<void(const QString&)> ouvre, QObject* parent);

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    bool Depot(QEvent* e);

    QWidget* m_fenetre;
    QWidget* m_volet;
    std::function<bool()> m_ouvrable;
    std::function<void(const QString&)> m_ouvre;
};
