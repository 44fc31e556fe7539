// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "noyau/echec.h"
#include "noyau/listemots.h"
#include "noyau/pagecodes.h"
#include "plateforme/texte/cp1252.h"

// For the list box's rooms only (listeboite.cpp: its words and their undo; listeboitevue.cpp: the view).
namespace plateforme {

[[noreturn]] inline void HorsLimites() {
    throw noyau::Echec("List index out of bounds");
}

// The items of the list box, as the view sees them. Every change of the words goes through here, so that
// the view and its selection follow.
class ModeleListe : public QAbstractListModel {
    Q_OBJECT
public:
    ModeleListe(noyau::ListeMots& mots, const noyau::PageCodes& page, QObject* parent)
        : QAbstractListModel(parent), m_mots(mots), m_page(page) {}

    // Asked for on every row drawn, selected or read out: no virtual calls here.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override {
        return row >= 0 && row < m_mots.Nombre() && column == 0 && !parent.isValid() ? createIndex(row, 0)
                                                                                     : QModelIndex();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : m_mots.Nombre();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return VersUnicode(m_mots.Item(index.row()), m_page);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    }

    std::int32_t Ajoute(std::string_view mot) {
        const int n = m_mots.Nombre();
        beginInsertRows(QModelIndex(), n, n);
        const std::int32_t i = m_mots.Ajoute(mot);
        endInsertRows();
        return i;
    }

    // Rows premier..dernier, all valid.
    void SupprimePlage(std::int32_t premier, std::int32_t dernier) {
        beginRemoveRows(QModelIndex(), premier, dernier);
        std::vector<std::int32_t> indices(static_cast<std::size_t>(dernier - premier + 1));
        for (std::size_t k = 0; k < indices.size(); ++k)
            indices[k] = premier + static_cast<std::int32_t>(k);
        m_mots.SupprimeIndices(std::move(indices));
        endRemoveRows();
    }

    // Indices sorted, distinct and valid.
    void SupprimeEnBloc(std::vector<std::int32_t> indices) {
        beginResetModel();
        m_mots.SupprimeIndices(std::move(indices));
        endResetModel();
    }

    void Vide() {
        beginResetModel();
        m_mots.Vide();
        endResetModel();
    }

    void Remplace(noyau::ListeMots mots) {
        beginResetModel();
        m_mots = std::move(mots);
        endResetModel();
    }

    // Every word's text may have changed; rows and selection stay.
    void Change() {
        if (m_mots.Nombre() > 0)
            Q_EMIT dataChanged(index(0), index(m_mots.Nombre() - 1));
    }

private:
    noyau::ListeMots& m_mots;
    const noyau::PageCodes& m_page;
};

} // namespace plateforme
