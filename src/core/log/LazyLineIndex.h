// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArrayView>

#include <vector>

namespace wendmark {

// The lines of a text, found only as far as they are asked for: a window
// that shows the first screen of a log of years touches that screen's bytes
// and no more, and the rest is found a piece at a time. Every 64th line's
// start is kept, so the index of a million sessions takes about a
// mebibyte, and a line is found from its mark with a few short searches.
class LazyLineIndex {
  public:
    LazyLineIndex() = default;
    explicit LazyLineIndex(QByteArrayView bytes) : bytes_(bytes) {}

    bool Whole() const { return found_ == bytes_.size(); }
    // The lines found so far; all of them once the index is whole.
    qsizetype KnownLineCount() const { return known_; }
    // The length of the longest line found so far, without its line end.
    qsizetype LongestKnownLine() const { return longest_; }

    // Finds the lines of about the next `bytes` of the text (at least one
    // line, a whole one).
    void FindMore(qsizetype bytes);
    void FindAll();

    // The line without its line end, finding the lines up to it first;
    // empty beyond the text's last line.
    QByteArrayView Line(qsizetype line);

  private:
    qsizetype LineBegin(qsizetype line);
    qsizetype LineEnd(qsizetype begin) const;

    QByteArrayView bytes_;
    std::vector<qsizetype> marks_;  // where every 64th line begins
    qsizetype known_ = 0;
    qsizetype found_ = 0;  // where the first line not yet found begins
    qsizetype longest_ = 0;
    // The line looked at last, so that reading on from it needs no search.
    qsizetype lastLine_ = -1;
    qsizetype lastBegin_ = 0;
};

}  // namespace wendmark
