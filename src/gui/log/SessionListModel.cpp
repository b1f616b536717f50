// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/log/SessionListModel.h"

#include <limits>

#include "core/log/CommentLines.h"

namespace wendmark {

void SessionListModel::Show(std::shared_ptr<const SessionHistoryText> log, Kind kind,
                            QString failure) {
    // The three members change together inside the reset, so a view drops its old rows and does
    // not ask for the new log under the old kind.
    beginResetModel();
    log_ = std::move(log);
    kind_ = kind;
    failure_ = std::move(failure);
    endResetModel();
}

bool SessionListModel::CutShort() const {
    return log_ && log_->text().CutShort();
}

int SessionListModel::rowCount(const QModelIndex& parent) const {
    // A flat list has no rows below a row. Without a log there are none at all, even when a
    // failure text was given.
    if (parent.isValid() || !log_) {
        return 0;
    }
    if (!failure_.isEmpty()) {
        return 1;
    }
    // Qt counts rows in `int`: 3,000,000,000 entries would give 2,147,483,647 rows instead of a
    // wrapped, perhaps negative, number.
    return int(std::min<qsizetype>(log_->EntryCount(), std::numeric_limits<int>::max()));
}

QVariant SessionListModel::data(const QModelIndex& index, int role) const {
    if (!log_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return failure_.isEmpty() ? ShownPart(log_->Entry(kind_, index.row()), kMostShownOfALine)
                              : failure_;
}

}  // namespace wendmark
