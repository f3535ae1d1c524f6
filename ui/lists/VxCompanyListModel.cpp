/*
 * Keeps a snapshot of the game list's company pointers as its rows, and serves cells, tooltips and
 * colours from that snapshot, not from the live list. Reflect turns the difference between the
 * snapshot and the list as it is now into Qt notices, in a fixed order: row removals, then one
 * layout change for moves, then row insertions. Views therefore keep selection and focus on the
 * same companies. Reset instead swaps the whole snapshot inside a model reset. Cell text comes
 * from the base model through CellText.
 */
#include "ui/lists/VxCompanyListModel.h"

#include "game/VxCompanyList.h"
#include "ui/lists/VxTrendColors.h"
#include "ui/words/VxCompanyColumnText.h"

#include <algorithm>

TVxCompanyListModel::TVxCompanyListModel(const TCustomVxCompanyList& companies, THint hint,
                                         QObject* parent)
    : TVxListViewModel(parent), FCompanies(companies), FHint(std::move(hint)), FRows(Listed()) {}

// Copies the list's pointers in index order; the constructor and Reset store this copy, and
// Reflect compares it with the rows.
std::vector<const TVxCompany*> TVxCompanyListModel::Listed() const {
    std::vector<const TVxCompany*> listed;
    listed.reserve(static_cast<size_t>(FCompanies.Count()));
    for (int32_t i = 0; i < FCompanies.Count(); ++i)
        listed.push_back(FCompanies.Items(i));
    return listed;
}

const TVxCompany* TVxCompanyListModel::CompanyAt(int row) const {
    // Rows are bounded by FRows, so a row index a view still holds after a change yields null
    // instead of reading past the end.
    if (row < 0 || row >= rowCount())
        return nullptr;
    return FRows[static_cast<size_t>(row)];
}

int TVxCompanyListModel::RowOf(const TVxCompany* company) const {
    const auto found = std::find(FRows.begin(), FRows.end(), company);
    return found == FRows.end() ? -1 : static_cast<int>(found - FRows.begin());
}

int TVxCompanyListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

QString TVxCompanyListModel::CellText(int row, int column) const {
    return CompanyColumnText(*FRows[static_cast<size_t>(row)], Column(column).Tag);
}

QVariant TVxCompanyListModel::data(const QModelIndex& index, int role) const {
    const TVxCompany* company = index.isValid() ? CompanyAt(index.row()) : nullptr;
    if (!company || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // The hint runs only when this role is asked for; with no hint the role gives an empty
        // variant.
        return FHint ? QVariant(FHint(*company)) : QVariant();
    case Qt::ForegroundRole:
        return TrendBrush(CompanyColumnTrend(*company, Column(index.column()).Tag));
    default:
        return TVxListViewModel::data(index, role);
    }
}

bool TVxCompanyListModel::Reflect() {
    const std::vector<const TVxCompany*> listed = Listed();
    // The same pointers in the same order means nothing moved, so no signal is sent and no view
    // relays out.
    if (listed == FRows)
        return false;
    // Removal comes first so that `shown`, built from FRows afterwards, holds only listed
    // companies; Reorder and InsertNew both rely on that.
    RemoveUnlisted(TVxCompanySet(listed));
    const TVxCompanySet shown(FRows);
    Reorder(listed, shown);
    InsertNew(listed, shown);
    return true;
}

void TVxCompanyListModel::Reset() {
    beginResetModel();
    FRows = Listed();
    endResetModel();
}

void TVxCompanyListModel::RemoveUnlisted(const TVxCompanySet& listed) {
    // Walks from the bottom so erasing a row does not shift the rows still to be checked.
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (listed.Contains(FRows[static_cast<size_t>(row)]))
            continue;
        beginRemoveRows({}, row, row);
        FRows.erase(FRows.begin() + row);
        endRemoveRows();
    }
}

void TVxCompanyListModel::Reorder(const std::vector<const TVxCompany*>& listed,
                                  const TVxCompanySet& shown) {
    // The companies already on rows, in their new order.
    std::vector<const TVxCompany*> order;
    order.reserve(FRows.size());
    for (const TVxCompany* company : listed)
        if (shown.Contains(company))
            order.push_back(company);
    if (order == FRows)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Only the few rows a view holds on to (selection, focus) are moved.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        // After RemoveUnlisted every row's company is in `order`, so the search always finds it.
        // Example: rows {A,B,C}, listed {C,X,A,B} gives order {C,A,B}, and a persistent index on A
        // moves from row 0 to row 1.
        const auto moved =
            std::find(order.begin(), order.end(), FRows[static_cast<size_t>(index.row())]);
        after.append(createIndex(static_cast<int>(moved - order.begin()), index.column()));
    }
    FRows = std::move(order);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TVxCompanyListModel::InsertNew(const std::vector<const TVxCompany*>& listed,
                                    const TVxCompanySet& shown) {
    // In increasing order, so every earlier row already holds its company.
    for (size_t row = 0; row < listed.size(); ++row) {
        // Example: rows {C,A,B}, listed {C,X,A,B}; X is inserted at row 1, giving {C,X,A,B}.
        if (shown.Contains(listed[row]))
            continue;
        const int at = static_cast<int>(row);
        beginInsertRows({}, at, at);
        FRows.insert(FRows.begin() + at, listed[row]);
        endInsertRows();
    }
}
