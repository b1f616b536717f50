// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The one-time conversion of a Windows-1252 log takes the room for the new
// file before it writes. This test takes the C library's fallocate() for
// itself, to be a file system that cannot reserve room, or to cut the log
// short in place at that moment, as another program may while it is read.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include <QDir>
#include <QStringList>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/platform/Cp1252.h"
#include "core/platform/TextFile.h"
#include "support/ChildSaying.h"
#include "support/TempFolder.h"

namespace {

enum class Room { Given, NotOffered, GivenAfterTheLogIsCut };
std::atomic<Room> room{Room::Given};
// The log that GivenAfterTheLogIsCut cuts to a third.
char logToCut[4096];

}  // namespace

extern "C" int fallocate(int fd, int mode, off_t offset, off_t length) {
    if (room == Room::NotOffered) {
        errno = EOPNOTSUPP;
        return -1;
    }
    if (room == Room::GivenAfterTheLogIsCut) {
        struct stat st {};
        if (::stat(logToCut, &st) == 0 && ::truncate(logToCut, st.st_size / 3) != 0) {
            return -1;
        }
    }
    using Fallocate = int (*)(int, int, off_t, off_t);
    static const auto next = reinterpret_cast<Fallocate>(::dlsym(RTLD_NEXT, "fallocate"));
    return next(fd, mode, offset, length);
}

namespace wendmark {
namespace {

// Some MiB of Windows-1252 lines: several pieces of the conversion.
QByteArray AnsiLog() {
    return QByteArray(
               "Logged in at 10:00:00 on 15 d\xe9"
               "cembre 2026\r\nTotal:  0.39 Dollars\r\n")
        .repeated(100000);
}

struct RoomCase {
    const char* what;
    Room room;
    rlim_t fileSizeLimit;  // RLIM_INFINITY, or less than the new file needs
    const char* outcome;   // "converted", or the catalogue's text of the error
    bool logAsItWas;       // else: the log is what the cut left of it
};

class ConversionRoom : public ::testing::TestWithParam<RoomCase> {};

// Each case runs in a child process, whose file size limit and bus error
// handler are its own; it says how the append ended and what it left.
TEST_P(ConversionRoom, EndsInANewLogOrTheOldOneAndSaysWhy) {
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("wendmark.log"));
    const QByteArray before = AnsiLog();
    folder.Write(QStringLiteral("wendmark.log"), before);
    const QByteArray native = QFile::encodeName(path);
    ASSERT_LT(size_t(native.size()), sizeof logToCut);
    std::memcpy(logToCut, native.constData(), size_t(native.size()) + 1);
    const QString appended = QString::fromUtf8("Title = Łódź\r\n");
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{GetParam().fileSizeLimit, GetParam().fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        room = GetParam().room;
        FileError error;
        const bool done = AppendText(path, appended, &error);
        testing::SayAndExit(channel[1], done ? QByteArray("converted")
                                             : FileErrorText(error, MessageCatalogue()).toUtf8());
    }
    const testing::ChildSaid heard = testing::HearChild(channel, child);
    ASSERT_TRUE(WIFEXITED(heard.status) && WEXITSTATUS(heard.status) == 0);
    EXPECT_TRUE(heard.said.contains(GetParam().outcome)) << heard.said.toStdString();
    const QByteArray after = folder.Read(QStringLiteral("wendmark.log"));
    if (QByteArray(GetParam().outcome) == "converted") {
        EXPECT_TRUE(after == DecodeWindows1252(before).toUtf8() + appended.toUtf8());
    } else if (GetParam().logAsItWas) {
        EXPECT_TRUE(after == before);
    } else {
        EXPECT_TRUE(after == before.first(before.size() / 3));
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("wendmark.log")});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionRoom,
    ::testing::Values(
        RoomCase{"Reserved", Room::Given, RLIM_INFINITY, "converted", false},
        RoomCase{"FoundWriteByWrite", Room::NotOffered, RLIM_INFINITY, "converted", false},
        RoomCase{"TooLittleToReserve", Room::Given, 4 << 20, "File too large", true},
        RoomCase{"TooLittleWriteByWrite", Room::NotOffered, 4 << 20, "File too large", true},
        RoomCase{"LogCutShortWhileRead", Room::GivenAfterTheLogIsCut, RLIM_INFINITY,
                 "was cut short by another program", false}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace wendmark
