// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// A registered process for the registry tests: "Helper Main" with a field
// and an "&Ask" button that opens "Helper Question" (Yes/No), and a second
// window "Helper Other". What happens is reported on stdout, one line each.

#include <cstdio>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "gui/platform/WindowRegistry.h"

namespace {

void Report(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

class MainWindow final : public QWidget {
  public:
    MainWindow() {
        setWindowTitle(QStringLiteral("Helper Main"));
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("Field"));
        auto* ask = new QPushButton(QStringLiteral("&Ask"), this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(field);
        layout->addWidget(ask);
        connect(field, &QLineEdit::textChanged, this,
                [](const QString& text) { Report(QStringLiteral("field ") + text); });
        connect(ask, &QPushButton::clicked, this, [this] { Ask(); });
        field->setFocus();
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        Report(QStringLiteral("closed"));
        QWidget::closeEvent(event);
    }

  private:
    void Ask() {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Helper Question"),
                        QStringLiteral("Go on?"), QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        Report(box.exec() == QMessageBox::Yes ? QStringLiteral("answer yes")
                                              : QStringLiteral("answer no"));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    wendmark::WindowRegistry registry(QCoreApplication::arguments().value(1));
    if (!registry.Start()) {
        return 3;
    }
    MainWindow main;
    main.show();
    QWidget other;
    other.setWindowTitle(QStringLiteral("Helper Other"));
    other.show();
    Report(QStringLiteral("ready"));
    return QApplication::exec();
}
