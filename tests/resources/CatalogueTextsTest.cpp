// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Checks the texts shipped in wmk102.asc against the roles the program gives
// them beyond being shown: log labels that readers recognise again, settings
// keys, captions compared by text, the timer window's title.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "support/TestPaths.h"

namespace wendmark {
namespace {

QString SourcePath(const QString& relative) {
    return testing::SourceFolder() + QLatin1Char('/') + relative;
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string Show(const QString& text) {
    return "\"" + text.toStdString() + "\"";
}

class CatalogueTexts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        bytes_ = new QByteArray(ReadBytes(SourcePath(QStringLiteral("resources/wmk102.asc"))));
        load_ = new CatalogueLoad(
            LoadMessageCatalogue(SourcePath(QStringLiteral("resources/wmk102.asc"))));
    }
    static void TearDownTestSuite() {
        delete bytes_;
        delete load_;
        bytes_ = nullptr;
        load_ = nullptr;
    }
    static const QString& Message(int number) { return load_->catalogue[number]; }
    static QStringList Messages(const std::vector<int>& numbers) {
        QStringList texts;
        for (int number : numbers) {
            texts.append(Message(number));
        }
        return texts;
    }

    static QByteArray* bytes_;
    static CatalogueLoad* load_;
};

QByteArray* CatalogueTexts::bytes_ = nullptr;
CatalogueLoad* CatalogueTexts::load_ = nullptr;

TEST_F(CatalogueTexts, HeaderThenExactlyOneNumberedLinePerMessage) {
    ASSERT_FALSE(bytes_->isEmpty()) << "catalogue not found";
    ASSERT_EQ(load_->problem, CatalogueProblem::None);
    ASSERT_TRUE(bytes_->endsWith("\r\n"));
    // Every line end is CR LF: a bare LF or CR would still load here but is
    // not the file format the catalogue promises.
    EXPECT_EQ(bytes_->count("\r\n"), bytes_->count('\n'));
    EXPECT_EQ(bytes_->count("\r\n"), bytes_->count('\r'));

    QStringList lines = QString::fromLatin1(*bytes_).split(QStringLiteral("\r\n"));
    lines.removeLast();  // after the final line end
    const qsizetype headerEnd = lines.indexOf(QString());
    ASSERT_GT(headerEnd, 0) << "the header must have at least one line";
    const QStringList body = lines.mid(headerEnd + 1);
    // A missing or extra line would shift every later message.
    ASSERT_EQ(body.size(), kLastMessage);
    for (int number = 1; number <= kLastMessage; ++number) {
        const QString label = QString::number(number) + QStringLiteral(") ");
        EXPECT_TRUE(body.at(number - 1).startsWith(label)) << "line of message " << number;
    }
}

TEST_F(CatalogueTexts, NoTextHoldsTheLabelSeparatorOrIsEmpty) {
    for (int number = 1; number <= kLastMessage; ++number) {
        EXPECT_FALSE(Message(number).contains(QStringLiteral(") "))) << "message " << number;
        EXPECT_FALSE(Message(number).isEmpty()) << "message " << number;
    }
}

struct FixedText {
    int number;
    const char* text;
};

TEST_F(CatalogueTexts, TextsThatOtherFilesAndProgramsRelyOn) {
    const FixedText fixed[] = {
        {1, "Wendmark"},        {3, "Timer"},   {7, "Config"}, {8, "File"},
        {9, "Log Viewer"},      {181, "Watch"}, {218, "Main"}, {201, "Trumpet Winsock"},
        {151, "Time's Up !!!"},
    };
    for (const FixedText& entry : fixed) {
        EXPECT_EQ(Message(entry.number), QLatin1String(entry.text)) << "message " << entry.number;
    }
    // Other instances find the running session by this window title.
    EXPECT_EQ(Message(1) + QLatin1Char(' ') + Message(3), QStringLiteral("Wendmark Timer"));
}

const std::vector<int> kLogLabels = {12, 13, 26, 27, 28, 29, 44, 45, 134, 160};

TEST_F(CatalogueTexts, NoLogLabelStartsAnother) {
    // Readers recognise a line by its first characters; a label that begins
    // another label would make them take one kind of line for the other.
    for (int a : kLogLabels) {
        for (int b : kLogLabels) {
            if (a != b) {
                EXPECT_FALSE(Message(b).startsWith(Message(a)))
                    << "message " << a << " " << Show(Message(a)) << " starts message " << b << " "
                    << Show(Message(b));
            }
        }
    }
}

TEST_F(CatalogueTexts, HeaderLinesOfANewLogAreNotTakenForSessionLines) {
    const QStringList headerLines = {Message(1) + QStringLiteral(" -  "), Message(138),
                                     Message(141)};
    for (const QString& line : headerLines) {
        for (int label : kLogLabels) {
            EXPECT_FALSE(line.startsWith(Message(label)))
                << Show(line) << " begins with message " << label;
        }
    }
}

TEST_F(CatalogueTexts, LogInLineGivesBackItsTimeAndDate) {
    const QString time = QStringLiteral("17:30:00");
    const QString date = QStringLiteral("Tuesday, 15 December 2026");
    ASSERT_TRUE(Message(26).startsWith(QLatin1Char(' ')));
    ASSERT_TRUE(Message(13).endsWith(QLatin1Char(' ')));
    ASSERT_TRUE(Message(12).endsWith(QLatin1Char(' ')));
    const QString line = Message(13) + time + Message(26) + date;

    // The reader's rules: the time runs up to and including the first space
    // after the label, the date follows the first occurrence of message 26.
    const QString afterLabel = line.mid(Message(13).size());
    EXPECT_EQ(afterLabel.left(afterLabel.indexOf(QLatin1Char(' ')) + 1), time + QLatin1Char(' '));
    const qsizetype dateAt = line.indexOf(Message(26));
    ASSERT_GE(dateAt, 0);
    EXPECT_EQ(line.mid(dateAt + Message(26).size()), date);
}

TEST_F(CatalogueTexts, DurationUnitsAreFoundOnlyWhereTheyStand) {
    // Statistics find each unit word in the duration line and read the
    // number before it, so no unit may hide inside another or in the label.
    const std::vector<int> units = {15, 16, 17, 21, 22};
    for (int a : units) {
        for (int b : units) {
            if (a != b) {
                EXPECT_FALSE(Message(b).contains(Message(a))) << "message " << a << " in " << b;
            }
        }
        EXPECT_FALSE((Message(27) + QStringLiteral(" = ")).contains(Message(a)))
            << "unit message " << a << " inside the duration label";
    }
}

struct DistinctGroup {
    const char* role;
    std::vector<int> numbers;
};

TEST_F(CatalogueTexts, TextsComparedToTellThingsApartDiffer) {
    const DistinctGroup groups[] = {
        {"session message states", {115, 116, 117, 118, 119, 120}},
        {"timer window commands", {51, 123, 170, 171, 178, 180, 184, 251, 258, 259, 260}},
        {"history mode button captions", {221, 222, 52}},
        {"alarm window first button captions", {189, 52}},
        {"dialer types", {201, 264}},
        {"dialer types (second form)", {201, 265}},
        {"legacy window settings sections", {7, 9, 181, 218}},
    };
    for (const DistinctGroup& group : groups) {
        const QStringList texts = Messages(group.numbers);
        EXPECT_EQ(QSet<QString>(texts.begin(), texts.end()).size(), texts.size())
            << group.role << ": " << texts.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(CatalogueTexts, TimerWindowNoticesAreNoCommands) {
    const QStringList commands = Messages({51, 123, 170, 171, 178, 180, 184, 251, 258, 259, 260});
    for (int subject : {2, 250, 3}) {
        const QString notice = Message(subject) + Message(257);
        EXPECT_FALSE(commands.contains(notice)) << Show(notice);
    }
}

bool IsProfileName(const QString& name) {
    static const QRegularExpression forbidden(QStringLiteral("[=\\[\\]\\r\\n]"));
    return !name.isEmpty() && name == name.trimmed() && !name.startsWith(QLatin1Char(';')) &&
           !name.contains(forbidden);
}

TEST_F(CatalogueTexts, SettingsKeysAreDistinctProfileKeys) {
    const std::vector<int> keys = {31,  32, 33, 164, 34, 35,  36,  38,  40,  41,  42,  43,
                                   211, 46, 48, 49,  19, 170, 183, 186, 177, 179, 249, 266};
    QSet<QString> seen;
    for (int key : keys) {
        EXPECT_TRUE(IsProfileName(Message(key))) << "message " << key << " " << Show(Message(key));
        // Keys are matched without regard to case.
        EXPECT_FALSE(seen.contains(Message(key).toLower()))
            << "message " << key << " " << Show(Message(key)) << " repeats a key";
        seen.insert(Message(key).toLower());
    }
    for (int section : {10, 7, 9, 181, 218}) {
        EXPECT_TRUE(IsProfileName(Message(section))) << "section message " << section;
    }
    EXPECT_TRUE(IsProfileName(Message(8)));
}

TEST(HelpContexts, HasATopicForEveryContextTheWindowsAskFor) {
    const QString help =
        QString::fromUtf8(ReadBytes(SourcePath(QStringLiteral("resources/help/index.html"))));
    ASSERT_FALSE(help.isEmpty()) << "help/index.html not found";
    for (int context : {1, 4, 5, 6, 10, 56, 59, 80, 81, 82, 83, 84, 90, 562}) {
        const QString anchor = QStringLiteral("id=\"context-%1\"").arg(context);
        EXPECT_EQ(help.count(anchor), 1) << anchor.toStdString();
    }
    // The help is read offline: nothing may be fetched from elsewhere.
    EXPECT_FALSE(help.contains(QStringLiteral("http:")) || help.contains(QStringLiteral("https:")));
    EXPECT_FALSE(help.contains(QStringLiteral("<script")));
}

TEST(DefaultSounds, DefaultWaveFilesArePcmWaves) {
    for (const char* name : {"connectf.wav", "disconnf.wav", "timesupf.wav", "coin.wav"}) {
        const QByteArray wave =
            ReadBytes(SourcePath(QStringLiteral("resources/") + QLatin1String(name)));
        ASSERT_GT(wave.size(), 44) << name;
        EXPECT_TRUE(wave.startsWith("RIFF")) << name;
        EXPECT_EQ(wave.mid(8, 8), QByteArray("WAVEfmt ")) << name;
        EXPECT_EQ(wave.at(20), 1) << name << ": not PCM";
    }
}

}  // namespace
}  // namespace wendmark
