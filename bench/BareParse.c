/* SPDX-License-Identifier: GPL-3.0-or-later */
/* Copyright 2026 the Wendmark developers */
#include "BareParse.h"

#include <stdlib.h>
#include <string.h>

/* Reads a session log in one forward pass and adds what it finds to the caller's totals, which
   must be set up beforehand. Lines are told apart by their leading label. What is carried between
   lines is whether a log-in line has opened a block and the title last seen; the rest of a line
   goes to a small parser for a moment, a duration or an amount. Seconds and amounts are summed,
   while moments, lengths and the interrupted flag pass through Fold into one check value. */
const struct BareLabels kBareEnglishLabels = {"Logged in at ",
                                              "Logged off at ",
                                              " on ",
                                              "Duration",
                                              "Telephone charge",
                                              "Access charge",
                                              "Total charge = ",
                                              "Title",
                                              "Comment",
                                              "Session interrupted, no end recorded",
                                              "sec",
                                              "min",
                                              "hr",
                                              "days"};

/* A label and its length, measured once. */
struct Label {
    const char* text;
    size_t length;
};

static struct Label LabelOf(const char* text) {
    const struct Label label = {text, strlen(text)};
    return label;
}

/* The length is tested first, so that memcmp never reads past a line shorter than the label. */
static int StartsWith(const char* line, size_t length, struct Label label) {
    return length >= label.length && memcmp(line, label.text, label.length) == 0;
}

/* Days since 1 March of year 0, from a civil date. */
static long DayNumber(long year, long month, long day) {
    /* January and February count as the last months of the year before, which puts the leap day at
       the end and lets one formula give the month starts. For 14 December 2026, era is 5, yoe 26
       and doy 275 + 13 = 288, so the result is 730485 + 9490 + 6 - 0 + 288 = 740269. */
    year -= month <= 2;
    const long era = year / 400;
    const long yoe = year - era * 400;
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}

/* The digits at *at, which moves past them. */
static long Digits(const char** at, const char* end) {
    /* Without a digit the result is 0 and *at stays where it was, which is how DurationSeconds
       tells that no number begins there. */
    long value = 0;
    const char* p = *at;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
    }
    *at = p;
    return value;
}

/* The lengths are written by hand and must match the names, as Moment compares them before the
   bytes. The position gives the month's number, less one. */
static const struct Label kMonths[12] = {{"January", 7}, {"February", 8}, {"March", 5},
                                         {"April", 5},   {"May", 3},      {"June", 4},
                                         {"July", 4},    {"August", 6},   {"September", 9},
                                         {"October", 7}, {"November", 8}, {"December", 8}};

/* "HH:MM:SS on Weekday, D Month YYYY": seconds since the day numbers' start. */
static long long Moment(const char* at, const char* end, struct Label on) {
    const long hour = Digits(&at, end);
    ++at;
    const long minute = Digits(&at, end);
    ++at;
    const long second = Digits(&at, end);
    if ((size_t)(end - at) < on.length || memcmp(at, on.text, on.length) != 0) {
        return -1;
    }
    const char* comma = memchr(at, ',', (size_t)(end - at));
    if (comma == NULL) {
        return -1;
    }
    /* Steps over the comma and the blank after it; the weekday before them is not compared with
       anything. */
    at = comma + 2;
    const long day = Digits(&at, end);
    ++at;
    const char* blank = memchr(at, ' ', (size_t)(end - at));
    if (blank == NULL) {
        return -1;
    }
    long month = 0;
    for (int i = 0; i < 12 && month == 0; ++i) {
        if ((size_t)(blank - at) == kMonths[i].length &&
            memcmp(at, kMonths[i].text, kMonths[i].length) == 0) {
            month = i + 1;
        }
    }
    at = blank + 1;
    const long year = Digits(&at, end);
    /* Widened before the product: 740269 days make 63959241600 seconds, more than a 32-bit long
       holds. */
    return (long long)DayNumber(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

struct Units {
    struct Label days, hours, minutes, seconds;
};

static long long DurationSeconds(const char* at, const char* end, const struct Units* l) {
    long long seconds = 0;
    while (at < end) {
        const char* next = at;
        const long value = Digits(&next, end);
        /* A character that begins no number is passed over, be it a blank, the equals sign or a
           letter of the unit just counted. */
        if (next == at) {
            ++at;
            continue;
        }
        while (next < end && *next == ' ') {
            ++next;
        }
        const size_t left = (size_t)(end - next);
        /* A number counts only when a known unit follows it: "1 hr 2 min 5 sec" gives 3600 + 120 +
           5 = 3725. */
        if (StartsWith(next, left, l->days)) {
            seconds += value * 86400LL;
        } else if (StartsWith(next, left, l->hours)) {
            seconds += value * 3600LL;
        } else if (StartsWith(next, left, l->minutes)) {
            seconds += value * 60LL;
        } else if (StartsWith(next, left, l->seconds)) {
            seconds += value;
        }
        at = next;
    }
    return seconds;
}

static double AmountAfterEquals(const char* line, const char* end) {
    /* strtod skips the blanks before the number and stops at the currency, so "Access charge =
       0.09 Dollars" gives 0.09. A line with no equals sign counts as 0. */
    const char* equals = memchr(line, '=', (size_t)(end - line));
    return equals == NULL ? 0 : strtod(equals + 1, NULL);
}

static unsigned long long Fold(unsigned long long check, long long value) {
    /* Done in unsigned arithmetic, where the product wraps by definition; a signed overflow would
       be undefined. */
    return (check ^ (unsigned long long)value) * 1099511628211ULL;
}

void BareParseLog(const char* data, size_t size, const struct BareLabels* l,
                  struct BareTotals* totals) {
    const char* at = data;
    const char* const end = data + size;
    const struct Label logIn = LabelOf(l->logIn), logOff = LabelOf(l->logOff),
                       titleLabel = LabelOf(l->title), duration = LabelOf(l->duration),
                       band = LabelOf(l->band), hourly = LabelOf(l->hourly),
                       total = LabelOf(l->total), comment = LabelOf(l->comment),
                       interrupted = LabelOf(l->interrupted), on = LabelOf(l->on);
    const struct Units units = {LabelOf(l->days), LabelOf(l->hours), LabelOf(l->minutes),
                                LabelOf(l->seconds)};
    /* The block being read: it begins at its log-in line. */
    int inBlock = 0;
    const char* title = NULL;
    size_t titleLength = 0;
    while (at < end) {
        const char* newline = memchr(at, '\n', (size_t)(end - at));
        const char* lineEnd = newline != NULL ? newline : end;
        const char* next = newline != NULL ? newline + 1 : end;
        /* Dropping the CR lets a CRLF blank line count as empty and keeps the lengths folded below
           the same for both line endings. */
        if (lineEnd > at && lineEnd[-1] == '\r') {
            --lineEnd;
        }
        const size_t length = (size_t)(lineEnd - at);
        /* A blank line closes the block: charges after it are ignored until the next log-in line. */
        if (length == 0) {
            inBlock = 0;
            title = NULL;
        } else if (StartsWith(at, length, logIn)) {
            inBlock = 1;
            ++totals->sessions;
            totals->check = Fold(totals->check, Moment(at + logIn.length, lineEnd, on));
            /* A blank line clears the title but not its length, so the factor makes the length 0
               for an untitled session. */
            totals->check = Fold(totals->check, (long long)titleLength * (title != NULL));
        } else if (StartsWith(at, length, titleLabel)) {
            /* Accepted outside a block too, since a title stands above its log-in line. */
            title = at;
            titleLength = length;
        } else if (inBlock && StartsWith(at, length, logOff)) {
            ++totals->ended;
            totals->check = Fold(totals->check, Moment(at + logOff.length, lineEnd, on));
        } else if (inBlock && StartsWith(at, length, duration)) {
            totals->seconds += DurationSeconds(at + duration.length, lineEnd, &units);
        } else if (inBlock && StartsWith(at, length, band)) {
            totals->band += AmountAfterEquals(at, lineEnd);
        } else if (inBlock && StartsWith(at, length, hourly)) {
            totals->hourly += AmountAfterEquals(at, lineEnd);
        } else if (inBlock && StartsWith(at, length, total)) {
            /* This label already ends in the equals sign, so the number follows at once. strtod
               leaves currency just past it, and for "0.39 Dollars" the length folded in is 7. */
            char* currency = NULL;
            totals->total += strtod(at + total.length, &currency);
            while (currency < lineEnd && *currency == ' ') {
                ++currency;
            }
            totals->check = Fold(totals->check, lineEnd - currency);
        } else if (inBlock && StartsWith(at, length, comment)) {
            totals->check = Fold(totals->check, (long long)length);
        } else if (inBlock && StartsWith(at, length, interrupted)) {
            totals->check = Fold(totals->check, 1);
        }
        at = next;
    }
}
