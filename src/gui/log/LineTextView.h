// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QAbstractScrollArea>
#include <QHash>

#include <functional>

namespace wendmark {

// A read-only text area for texts of millions of lines: it asks for the
// lines it shows and lays out only those, so a log of years opens at once.
// The mouse selects, the keys scroll; typing changes nothing.
class LineTextView final : public QAbstractScrollArea {
    Q_OBJECT
  public:
    // The number of lines, the text of one line, and the length in
    // characters of the longest line (for the horizontal scroll bar). A text
    // whose lines are still being found gives the lines known so far and
    // `findRest`, which finds the others and hands their extent to `Extend`.
    struct Source {
        qsizetype lineCount = 0;
        std::function<QString(qsizetype)> line;
        qsizetype longestLine = 0;
        std::function<void()> findRest;
    };

    explicit LineTextView(QWidget* parent);

    void SetSource(Source source);
    // More of the source's lines are known: the place shown and the
    // selection stay.
    void Extend(qsizetype lineCount, qsizetype longestLine);
    qsizetype LineCount() const { return source_.lineCount; }

    struct Position {
        qsizetype line = 0;
        qsizetype column = 0;
        auto operator<=>(const Position&) const = default;
    };
    void Select(Position anchor, Position cursor);
    void SelectAll();
    bool HasSelection() const { return anchor_ != cursor_; }
    // The lines between, joined by `lineEnd`.
    QString SelectedText(const QString& lineEnd) const;

    qsizetype FirstVisibleLine() const;
    qsizetype VisibleLineCount() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    const QString& CachedLine(qsizetype line) const;
    void FindRest();
    Position PositionAt(const QPoint& point) const;
    void UpdateScrollBars();
    int LineHeight() const;
    int CharWidth() const;

    Source source_;
    Position anchor_;
    Position cursor_;
    mutable QHash<qsizetype, QString> cache_;
};

}  // namespace wendmark
