// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Saves a title for the last session of the log named by its first argument
// as the history does, with the catalogue named by its second, and prints
// what became of it. Run under strace, its first fsync is held up.
#include <QCoreApplication>
#include <QTextStream>

#include "core/log/SessionHistory.h"
#include "log/TestProgram.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        return 2;
    }
    wendmark::testing::TestProgram test;
    wendmark::CatalogueLoad catalogue =
        wendmark::LoadMessageCatalogue(QString::fromLocal8Bit(argv[2]));
    if (catalogue.problem != wendmark::CatalogueProblem::None) {
        QTextStream(stdout) << "no catalogue\n";
        return 2;
    }
    test.program.messages = std::move(catalogue.catalogue);
    test.program.settings.LogFilePath = QString::fromLocal8Bit(argv[1]);
    wendmark::SessionHistory history(LogContextOf(test.program));
    const wendmark::SessionHistoryText text = history.Read();
    // As in the history, a title is saved only for a session in the list.
    const wendmark::LogOutcome outcome =
        text.SessionCount() == 0 ? wendmark::LogOutcome::FileFailure
                                 : history.SaveTitle(text.Shown(text.SessionCount() - 1),
                                                     QString::fromLocal8Bit(argv[3]));
    QTextStream(stdout) << (outcome == wendmark::LogOutcome::Done ? "saved" : "refused") << '\n';
    for (const wendmark::ShownBox& box : test.boxes.shown) {
        QTextStream(stdout) << box.text << '\n';
    }
    return outcome == wendmark::LogOutcome::Done ? 0 : 1;
}
