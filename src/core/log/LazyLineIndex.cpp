// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/LazyLineIndex.h"

#include <algorithm>
#include <cstring>

namespace wendmark {
namespace {

// Splits a text into lines on demand, remembering the start of every 64th. FindMore scans forward
// from found_ and updates the marks, the count and the longest length together. Line first scans
// until the wanted line is known, then LineBegin walks to it from a mark or from the line last
// read. The index only views the bytes, so they must outlive it and stay unchanged.
constexpr qsizetype kMarkEvery = 64;

// Where the line from `begin` to `next` (its line end included) ends
// without that line end: LF, or CR LF.
qsizetype WithoutLineEnd(const char* data, qsizetype begin, qsizetype next) {
    qsizetype end = next;
    // A lone CR stays part of the line: "ab\r\n" ends at 2, "ab\r" at 3.
    if (end > begin && data[end - 1] == '\n') {
        --end;
        if (end > begin && data[end - 1] == '\r') {
            --end;
        }
    }
    return end;
}

}  // namespace

qsizetype LazyLineIndex::LineEnd(qsizetype begin) const {
    const char* data = bytes_.data();
    const void* end = std::memchr(data + begin, '\n', size_t(bytes_.size() - begin));
    return end ? static_cast<const char*>(end) - data + 1 : bytes_.size();
}

void LazyLineIndex::FindMore(qsizetype bytes) {
    const qsizetype stop = found_ + bytes;
    const char* data = bytes_.data();
    do {
        // Tested before each line, so an empty text, or one ending in LF, gains no extra empty
        // line.
        if (Whole()) {
            return;
        }
        if (known_ % kMarkEvery == 0) {
            marks_.push_back(found_);
        }
        const qsizetype next = LineEnd(found_);
        longest_ = std::max(longest_, WithoutLineEnd(data, found_, next) - found_);
        found_ = next;
        ++known_;
    } while (found_ < stop);
}

void LazyLineIndex::FindAll() {
    FindMore(bytes_.size() - found_);
}

qsizetype LazyLineIndex::LineBegin(qsizetype line) {
    if (line == lastLine_) {
        return lastBegin_;
    }
    qsizetype at = line / kMarkEvery * kMarkEvery;
    qsizetype begin = marks_[size_t(line / kMarkEvery)];
    if (lastLine_ >= at && lastLine_ < line) {
        at = lastLine_;
        begin = lastBegin_;
    }
    for (; at < line; ++at) {
        begin = LineEnd(begin);
    }
    lastLine_ = line;
    lastBegin_ = begin;
    return begin;
}

QByteArrayView LazyLineIndex::Line(qsizetype line) {
    constexpr qsizetype kPiece = qsizetype(1) << 20;
    while (line >= known_ && !Whole()) {
        FindMore(kPiece);
    }
    // Keeps a negative line from reaching LineBegin, whose initial lastLine_ is -1.
    if (line < 0 || line >= known_) {
        return {};
    }
    const qsizetype begin = LineBegin(line);
    return bytes_.sliced(begin, WithoutLineEnd(bytes_.data(), begin, LineEnd(begin)) - begin);
}

}  // namespace wendmark
