// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QAbstractListModel>

#include <memory>

#include "core/log/SessionBlocks.h"

namespace wendmark {

// The history's list of sessions, or of their titles, over the log's index
// of session blocks: an entry is made only when the list shows its row, so
// a log of a million sessions makes a screenful of them.
class SessionListModel final : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    using Kind = SessionHistoryText::ListKind;
    // Nothing shows an empty list; a failure, when given, is its one entry.
    void Show(std::shared_ptr<const SessionHistoryText> log, Kind kind, QString failure = {});

    // Whether another program cut the listed log short in place since it
    // was read: the rows not yet shown would read as zeros.
    bool CutShort() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    std::shared_ptr<const SessionHistoryText> log_;
    Kind kind_ = Kind::Sessions;
    QString failure_;
};

}  // namespace wendmark
