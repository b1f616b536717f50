/* SPDX-License-Identifier: GPL-3.0-or-later */
/* Copyright 2026 the Wendmark developers */
#pragma once

/* The floor of every reader of the log: one pass over its bytes in C with
   memchr and strtod, no allocation, computing each field that a CSV row
   holds (moments, seconds, the three amounts, the currency, the flags, the
   title and the comment) for logs whose dates are in the C locale's long
   form ("Monday, 14 December 2026"). */
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct BareLabels {
    const char* logIn;    /* "Logged in at " */
    const char* logOff;   /* "Logged off at " */
    const char* on;       /* " on " */
    const char* duration; /* "Duration" */
    const char* band;     /* "Telephone charge" */
    const char* hourly;   /* "Access charge" */
    const char* total;    /* "Total charge = " */
    const char* title;    /* "Title" */
    const char* comment;  /* "Comment" */
    const char* interrupted;
    const char* seconds; /* "sec", "min", "hr", "days" */
    const char* minutes;
    const char* hours;
    const char* days;
};

struct BareTotals {
    long sessions;
    long ended;
    long long seconds;
    double band;
    double hourly;
    double total;
    /* Folds every other field in, so that none is left uncomputed. */
    unsigned long long check;
};

void BareParseLog(const char* data, size_t size, const struct BareLabels* labels,
                  struct BareTotals* totals);

/* The labels of the shipped English catalogue. */
extern const struct BareLabels kBareEnglishLabels;

#ifdef __cplusplus
}
#endif
