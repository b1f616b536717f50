// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The link hooks that pppd and NetworkManager run as root, exactly as the
// package installs them, for the user of the defaults file: nobody here,
// with this run's program folder.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstring>

#include "core/common/Messages.h"
#include "e2e/SessionSupport.h"
#include "install/InstallSupport.h"

namespace wendmark::e2e {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// The system log of the namespace: the datagrams that logger sends to
// /dev/log, which the namespace binds to this socket.
class SystemLog {
  public:
    // The constructor cannot assert, so a failed socket or bind is kept in bound_, which SetUp
    // checks. Binding also creates the socket file that kNamespace mounts over /dev/log, so the
    // object must exist before the first Hook().
    explicit SystemLog(const QString& path) {
        // SOCK_NONBLOCK lets Take() stop at an empty queue instead of waiting for another message;
        // SOCK_CLOEXEC keeps the socket out of the programs that the test starts.
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        // The zeroed address and the one byte held back keep the path null-terminated.
        std::strncpy(address.sun_path, native.constData(), sizeof(address.sun_path) - 1);
        bound_ = fd_ >= 0 &&
                 ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~SystemLog() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor a second time.
    SystemLog(const SystemLog&) = delete;
    SystemLog& operator=(const SystemLog&) = delete;
    bool bound() const { return bound_; }

    // Every line sent since the last call.
    QStringList Take() {
        QStringList lines;
        char buffer[8192];
        for (;;) {
            // One recv takes one whole datagram, so each list entry is one message. Messages wait
            // in the socket's queue between calls, which lets a test run several hooks and read
            // their lines afterwards.
            const ssize_t size = ::recv(fd_, buffer, sizeof(buffer), 0);
            // An empty queue gives -1 here, the normal end of the loop; an empty datagram would
            // end it too.
            if (size <= 0) {
                return lines;
            }
            lines.append(QString::fromUtf8(buffer, size));
        }
    }

  private:
    int fd_ = -1;
    bool bound_ = false;
};

// In a mount and process namespace of the test's own, /usr, /etc and /dev
// show the files of the test's layout over the machine's, /dev/log is the
// test's socket and /usr/lib/wendmark-test the build's program folder, which
// nobody can reach there wherever the checkout lies. The hook runs as its
// caller runs it; the namespace ends once every process that the hook left
// running has ended, so a test sees all that the hook set off.
const char kNamespace[] = R"(
set -e
root=$1 bin=$2
shift 2
mount --make-rprivate /
for tree in usr etc dev; do
  mount -t overlay "wendmark-$tree" -o "lowerdir=$root/$tree:/$tree" "/$tree"
done
mount --bind "$root/log.socket" /dev/log
mount --bind "$bin" /usr/lib/wendmark-test
set +e
"$@"
status=$?
running() {
  for stat in /proc/[0-9]*/stat; do
    read -r pid name state rest 2>/dev/null <"$stat" || continue
    [ "$pid" = 1 ] || [ "$state" = Z ] || return 0
  done
  return 1
}
while running; do sleep 0.05; done
exit $status
)";

// Passed to Ppp() as ipparam for a link that NetworkManager manages; other tests leave ipparam
// empty.
const QString kNmObjectPath = QStringLiteral("/org/freedesktop/NetworkManager/PPP/3");

// A test runs hooks through Ppp() or NetworkManager(), then looks in three places: the user's log
// for recorded sessions, Records() for how the program was started, and log_ for what went to the
// system log. Both helpers go through Hook(), which returns only when the namespace has ended, so
// these can be read at once.
class LinkHookE2e : public SessionProcessTest {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "the hooks run as root";
        }
        if (!CanMakePrivateMounts()) {
            GTEST_SKIP() << "no private mount namespace can be made here";
        }
        // The settings are written before the recursive chown, so that they pass to nobody as
        // well. The program runs as that user and needs its home and runtime folders writable.
        Configure([this](SettingsRecord& settings) { settings.DialerType = Message(201); });
        for (const QString& folder : {Home(), Runtime()}) {
            ASSERT_EQ(QProcess::execute(QStringLiteral("chown"),
                                        {QStringLiteral("-R"), QStringLiteral("nobody"), folder}),
                      0);
        }
        // An ASSERT inside a helper leaves only that helper; this wrapper ends SetUp as well.
        ASSERT_NO_FATAL_FAILURE(LayOutInstalledFiles());
        log_ = std::make_unique<SystemLog>(layout_.file(QStringLiteral("log.socket")));
        ASSERT_TRUE(log_->bound());
        // This needs the etc/default folder that LayOutInstalledFiles makes. Tests that want
        // another user call Name() again, which replaces the whole file.
        Name(QStringLiteral("nobody"));
    }

    QString Runtime() const { return Environment().value(QStringLiteral("WENDMARK_RUNTIME_DIR")); }
    QString Layout(const QString& path) const { return layout_.file(path); }

    // The package's files under the layout's root: its hooks, written for the
    // installed paths by the package's own step; in place of the program a
    // stand-in that notes how it was started and runs the build's program
    // in this run's folders.
    void LayOutInstalledFiles() {
        const QString staged = Layout(QStringLiteral("staged"));
        // The paths given here are those the hook sees inside the namespace, not paths under the
        // layout, because the overlays put the layout's files at /usr and /etc.
        ASSERT_EQ(
            QProcess::execute(QStringLiteral(WENDMARK_CMAKE_COMMAND),
                              {QStringLiteral("-DOUT=") + staged,
                               QStringLiteral("-DLINK_HOOK=/usr/libexec/wendmark/link-hook"),
                               QStringLiteral("-DPROGRAM=/usr/bin/wendmark"),
                               QStringLiteral("-DDEFAULTS=/etc/default/wendmark"),
                               QStringLiteral("-P"), QStringLiteral(WENDMARK_LINK_HOOKS_SCRIPT)}),
            0);
        // An overlay with lower folders only is read-only, so the script cannot create a mount
        // point once it is in place. Hence usr/lib/wendmark-test is made here although it stays
        // empty in the layout.
        for (const QString& folder :
             {QStringLiteral("usr/bin"), QStringLiteral("usr/libexec/wendmark"),
              QStringLiteral("usr/lib/wendmark-test"), QStringLiteral("etc/default"),
              QStringLiteral("etc/ppp/ip-up.d"), QStringLiteral("etc/ppp/ip-down.d"),
              QStringLiteral("etc/NetworkManager/dispatcher.d"), QStringLiteral("dev")}) {
            ASSERT_TRUE(QDir().mkpath(Layout(folder)));
        }
        const QList<QPair<QString, QString>> installed = {
            {QStringLiteral("link-hook"), QStringLiteral("usr/libexec/wendmark/link-hook")},
            {QStringLiteral("ppp-ip-up"), QStringLiteral("etc/ppp/ip-up.d/wendmark")},
            {QStringLiteral("ppp-ip-down"), QStringLiteral("etc/ppp/ip-down.d/wendmark")},
            {QStringLiteral("nm-dispatcher"),
             QStringLiteral("etc/NetworkManager/dispatcher.d/90-wendmark")}};
        for (const auto& [from, to] : installed) {
            // Renaming keeps the mode that the package's step gave each hook. The chmod at the end
            // adds execute permission for others only to folders and to files that are already
            // executable.
            ASSERT_TRUE(QFile::rename(staged + QLatin1Char('/') + from, Layout(to)));
        }
        // An empty file is enough as the mount point for the socket: a bind mount needs an
        // existing target that is not a folder.
        WriteBytes(Layout(QStringLiteral("dev/log")), {});
        ASSERT_TRUE(QDir().mkpath(HomeFile(QStringLiteral("records"))));
        // This folder is made by root after SetUp's chown of the home folder, so it needs its own.
        // The program's script writes its records here as uid 65534.
        ASSERT_EQ(::chown(QFile::encodeName(HomeFile(QStringLiteral("records"))).constData(), 65534,
                          65534),
                  0);
        WriteStandIn();
        WritePasswd();
        // The overlays take the folders' owner and mode from the layout.
        ASSERT_EQ(QProcess::execute(QStringLiteral("chmod"),
                                    {QStringLiteral("-R"), QStringLiteral("go-w,a+rX"),
                                     Layout(QStringLiteral("usr")), Layout(QStringLiteral("etc")),
                                     Layout(QStringLiteral("dev"))}),
                  0);
    }

    // Quotes text as one shell word. A single quote cannot stand inside single quotes, so each one
    // closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    static QByteArray ShellWord(const QString& text) {
        QString quoted = text;
        quoted.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
        return "'" + quoted.toUtf8() + "'";
    }

    // Writes the script that takes the program's place. A record holds the uid on its first line,
    // the arguments on its second and the environment from the third on;
    // NothingTheCallerSetsIsUsed relies on these positions.
    void WriteStandIn() {
        const QProcessEnvironment env = Environment();
        QByteArray sanitizers;
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
            // Reports go to standard error, which the hook puts on the log.
            QStringList options = env.value(QString::fromLatin1(name)).split(QLatin1Char(':'));
            // For example, log_path=/x:halt_on_error=1 becomes halt_on_error=1. An unset variable
            // ends as an empty assignment.
            options.removeIf(
                [](const QString& o) { return o.startsWith(QStringLiteral("log_path=")); });
            // The hook hands on a small environment without these variables, so their values are
            // written into the script itself. The trailing space separates each assignment from
            // the next word of the env command.
            sanitizers += QByteArray(name) + "=" + ShellWord(options.join(QLatin1Char(':'))) + " ";
        }
        const QString program = Layout(QStringLiteral("usr/bin/wendmark"));
        // The environment is noted before env adds the test's folders, so a record shows just what
        // the hook passed on. Writing to a .new name and renaming keeps a half-written record
        // apart from finished ones, and exec lets the program's exit status reach the hook
        // unchanged.
        WriteBytes(program,
                   "#!/bin/sh\n"
                   "record=" +
                       ShellWord(HomeFile(QStringLiteral("records"))) +
                       "/$(date +%s%N)\n"
                       "{ echo \"uid=$(id -u)\"; echo \"arguments=$*\"; env; } >\"$record.new\"\n"
                       "mv \"$record.new\" \"$record\"\n"
                       "exec env WENDMARK_HOME=" +
                       ShellWord(Home()) + " WENDMARK_RUNTIME_DIR=" + ShellWord(Runtime()) + " " +
                       sanitizers + "/usr/lib/wendmark-test/wendmark \"$@\"\n");
        // The script runs as nobody, and a shell script must be readable as well as executable for
        // the user who starts it.
        ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::ExeOther));
    }

    // The machine's users, nobody's home being this run's program folder.
    void WritePasswd() {
        // The copy keeps the machine's other accounts, since the overlay hides the real
        // /etc/passwd from all that runs in the namespace.
        QByteArray passwd;
        for (const QByteArray& line : ReadBytes(QStringLiteral("/etc/passwd")).split('\n')) {
            if (line.startsWith("nobody:")) {
                QList<QByteArray> fields = line.split(':');
                // Fields count from zero: in nobody:x:65534:65534:nobody:/nonexistent:/bin/false,
                // field 5 is /nonexistent, the home folder. A lookup of nobody's home in the
                // namespace then finds the folder where the test put the settings.
                fields[5] = QFile::encodeName(Home());
                passwd += fields.join(':') + '\n';
            } else if (!line.isEmpty()) {
                // Empty pieces are skipped because split yields one after the file's last newline,
                // which would otherwise add a blank line.
                passwd += line + '\n';
            }
        }
        WriteBytes(Layout(QStringLiteral("etc/passwd")), passwd);
    }

    // The user is written without quotes, so a test can place shell text there and see whether it
    // is evaluated. Of the interfaces used here, ppp0 fits the first pattern and wwan0 the second,
    // while eth0 and wlan0 fit neither.
    void Name(const QString& user) const {
        WriteBytes(
            Layout(QStringLiteral("etc/default/wendmark")),
            "# scratch\nWENDMARK_USER=" + user.toUtf8() + "\nWENDMARK_INTERFACES=\"ppp* wwan?\"\n");
    }

    // Runs an installed hook with only these variables, to the end of
    // everything it started.
    void Hook(const QString& hook, const QStringList& arguments,
              const QStringList& variables = {}) {
        QProcess run;
        // With both channels merged, one check below covers standard output and standard error.
        run.setProcessChannelMode(QProcess::MergedChannels);
        // With --pid and --fork the shell becomes process 1 of the new namespace, which the
        // script's wait loop counts on when it skips pid 1. The second "sh" is the script's $0,
        // the layout its $1 and the program folder its $2; after the shift, "$@" is the env -i
        // command with the variables, the hook and its arguments.
        run.start(QStringLiteral("unshare"),
                  QStringList{QStringLiteral("--mount"), QStringLiteral("--pid"),
                              QStringLiteral("--fork"), QStringLiteral("--mount-proc"),
                              QStringLiteral("sh"), QStringLiteral("-c"),
                              QString::fromLatin1(kNamespace), QStringLiteral("sh"), layout_.path(),
                              BinDir(), QStringLiteral("env"), QStringLiteral("-i")} +
                      variables + QStringList{hook} + arguments);
        // The script waits for leftover processes, so a hook that goes on in the background is
        // covered by this one wait.
        ASSERT_TRUE(run.waitForFinished(kPatienceMs));
        const QByteArray output = run.readAll();
        // A hook must end with status 0 and print nothing even when the program it ran has failed;
        // such a failure shows only in the system log.
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.isEmpty()) << output.toStdString();
    }
    // As Debian's /etc/ppp/ip-up and ip-down run them through run-parts.
    void Ppp(const QString& direction, const QString& interface, const QString& ipparam = {},
             const QStringList& callerVariables = {}) {
        // The arguments follow pppd's order: interface, device, speed, local address, remote
        // address, ipparam. The caller's variables come last because env lets a later assignment
        // win, so a PATH among them replaces the one given here.
        Hook(QStringLiteral("/etc/ppp/ip-%1.d/wendmark").arg(direction),
             {interface, QStringLiteral("/dev/ttyS0"), QStringLiteral("38400"),
              QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2"), ipparam},
             QStringList{QStringLiteral("PATH=/usr/sbin:/usr/bin:/sbin:/bin"),
                         QStringLiteral("PPP_IFACE=") + interface,
                         QStringLiteral("PPP_IPPARAM=") + ipparam} +
                 callerVariables);
    }
    // The dispatcher passes the interface first and the action second.
    void NetworkManager(const QString& interface, const QString& action) {
        Hook(QStringLiteral("/etc/NetworkManager/dispatcher.d/90-wendmark"), {interface, action},
             {QStringLiteral("PATH=/usr/bin:/bin"), QStringLiteral("DEVICE_IFACE=") + interface});
    }

    // How the program was started, one record for each run.
    QList<QStringList> Records() const {
        QList<QStringList> records;
        const QDir folder(HomeFile(QStringLiteral("records")));
        // The records are named by their start time in nanoseconds, so sorting by name gives the
        // order in which the program was started.
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            if (!name.endsWith(QStringLiteral(".new"))) {
                records.append(QString::fromUtf8(ReadBytes(folder.filePath(name)))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts));
            }
        }
        return records;
    }

    // Members are destroyed in reverse order, so log_ closes its socket before the layout that
    // holds the socket file goes.
    TempFolder layout_;
    std::unique_ptr<SystemLog> log_;
};

QStringList Matching(const QStringList& lines, const QString& text) {
    QStringList found;
    for (const QString& line : lines) {
        if (line.contains(text)) {
            found.append(line);
        }
    }
    return found;
}

TEST_F(LinkHookE2e, PppdRecordsASessionInTheNamedUsersLog) {
    Ppp(QStringLiteral("up"), QStringLiteral("ppp0"));
    Ppp(QStringLiteral("down"), QStringLiteral("ppp0"));
    EXPECT_EQ(CountLinesBeginningWith(Message(kMsgLoggedIn)), 1);
    EXPECT_EQ(CountLinesBeginningWith(Message(kMsgTotal)), 1);
    // The hook itself runs as root; a log owned by nobody shows that the program did not.
    EXPECT_EQ(QFileInfo(LogPath()).owner(), QStringLiteral("nobody"));
    // One Take() after both hooks returns the lines of both, and each must appear exactly once.
    const QStringList said = log_->Take();
    EXPECT_EQ(Matching(said, QStringLiteral("ppp0 up for nobody: status 0")).size(), 1)
        << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Matching(said, QStringLiteral("ppp0 down for nobody: status 0")).size(), 1)
        << said.join(QLatin1Char('\n')).toStdString();
}

// What pppd's caller may set (pppd's "set NAME=VALUE" is not privileged)
// reaches neither the hook's choices nor the program.
TEST_F(LinkHookE2e, NothingTheCallerSetsIsUsed) {
    // Each trap in this test creates this file when it runs, so one check at the end covers them
    // together.
    const QString canary = Layout(QStringLiteral("canary"));
    const QString evil = Layout(QStringLiteral("evil"));
    ASSERT_TRUE(QDir().mkpath(evil));
    const QByteArray touch = "#!/bin/sh\ntouch " + ShellWord(canary) + "\n";
    // These scripts bear the names of common commands and of the program, and their folder comes
    // first in the caller's PATH. A single lookup through that PATH would create the canary.
    for (const char* name : {"sh", "sed", "tail", "id", "getent", "stat", "readlink", "logger",
                             "setsid", "runuser", "env", "wendmark", "evil.sh"}) {
        const QString path = evil + QLatin1Char('/') + QLatin1String(name);
        WriteBytes(path, touch);
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
    }
    const QString defaults = evil + QStringLiteral("/evil.defaults");
    // If this file were read, it would name root and match every interface, and the uid in the
    // records would no longer be 65534.
    WriteBytes(defaults, "WENDMARK_USER=root\nWENDMARK_INTERFACES=*\n");
    const QStringList hostile = {
        QStringLiteral("WENDMARK_DEFAULTS=") + defaults,
        QStringLiteral("WENDMARK_PROGRAM=") + evil + QStringLiteral("/evil.sh"),
        QStringLiteral("WENDMARK_HOME=") + evil,
        QStringLiteral("WENDMARK_RUNTIME_DIR=") + evil,
        QStringLiteral("XDG_RUNTIME_DIR=") + evil,
        QStringLiteral("XDG_DATA_HOME=") + evil,
        QStringLiteral("HOME=") + evil,
        QStringLiteral("LC_ALL=de_DE.UTF-8"),
        QStringLiteral("FOO=bar"),
        QStringLiteral("PATH=") + evil + QStringLiteral(":/usr/bin:/bin")};
    // The system's locale is the program's, nothing else of that file.
    WriteBytes(Layout(QStringLiteral("etc/default/locale")),
               "LANG=de_DE.UTF-8\nexport LC_TIME=\"fi_FI.UTF-8\"\nLC_ALL=$(touch " +
                   ShellWord(canary) + ")\nFOO=baz\n");
    Ppp(QStringLiteral("up"), QStringLiteral("ppp0"), {}, hostile);
    Ppp(QStringLiteral("down"), QStringLiteral("ppp0"), {}, hostile);

    EXPECT_FALSE(QFileInfo::exists(canary));
    EXPECT_EQ(CountLinesBeginningWith(Message(kMsgLoggedIn)), 1);
    EXPECT_EQ(CountLinesBeginningWith(Message(kMsgTotal)), 1);
    const QList<QStringList> records = Records();
    ASSERT_EQ(records.size(), 2);
    for (const QStringList& record : records) {
        EXPECT_EQ(record.value(0), QStringLiteral("uid=65534"));
        QStringList variables = record.mid(2);
        // A shell may set PWD by itself, so it is dropped, but only with the root folder as its
        // value; another working folder would fail the comparison.
        variables.removeAll(QStringLiteral("PWD=") + QDir::rootPath());
        variables.sort();
        // The list is compared whole, so an additional variable fails as surely as a missing one.
        // LANG and LC_TIME come from the locale file; its LC_ALL and FOO, and those of the caller,
        // must be absent.
        EXPECT_EQ(variables,
                  (QStringList{QStringLiteral("HOME=") + Home(), QStringLiteral("LANG=de_DE.UTF-8"),
                               QStringLiteral("LC_TIME=fi_FI.UTF-8"),
                               QStringLiteral("PATH=/usr/bin:/bin")}))
            << record.join(QLatin1Char('\n')).toStdString();
    }
    // The records are in order of start, so the first belongs to ip-up and the second to ip-down.
    EXPECT_EQ(records.value(0).value(1), QStringLiteral("arguments=/s --link=ppp0"));
    EXPECT_EQ(records.value(1).value(1), QStringLiteral("arguments=/e --link=ppp0"));
}

// A defaults file that anybody but root may have written names nobody.
class UntrustedDefaultsE2e : public LinkHookE2e,
                             public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(UntrustedDefaultsE2e, RecordNothingAndSayWhy) {
    const auto [path, mode] = GetParam();
    // SetUp has already taken write permission from group and others throughout the layout, so
    // this one change is the sole reason for the refusal.
    ASSERT_EQ(::chmod(QFile::encodeName(Layout(QString::fromLatin1(path))).constData(),
                      static_cast<mode_t>(mode)),
              0);
    Ppp(QStringLiteral("up"), QStringLiteral("ppp0"));
    EXPECT_FALSE(QFileInfo::exists(LogPath()));
    EXPECT_TRUE(Records().isEmpty());
    const QStringList said = log_->Take();
    EXPECT_EQ(Matching(said, QStringLiteral("/etc/default/wendmark is ignored")).size(), 1)
        << said.join(QLatin1Char('\n')).toStdString();
}

// The cases loosen the file itself and each folder above it, since whoever may write a folder can
// replace what it holds. Mode 0664 opens the file to its group alone, and 01777 shows that a
// sticky folder is refused too.
INSTANTIATE_TEST_SUITE_P(Modes, UntrustedDefaultsE2e,
                         ::testing::Values(std::pair{"etc/default/wendmark", 0666},
                                           std::pair{"etc/default/wendmark", 0664},
                                           std::pair{"etc/default", 0777},
                                           std::pair{"etc", 01777}));

// The mode stays as SetUp left it, so ownership alone must be enough for the refusal.
TEST_F(LinkHookE2e, ADefaultsFileOfAnotherOwnerIsIgnored) {
    ASSERT_EQ(::chown(QFile::encodeName(Layout(QStringLiteral("etc/default/wendmark"))).constData(),
                      65534, 65534),
              0);
    Ppp(QStringLiteral("up"), QStringLiteral("ppp0"));
    EXPECT_FALSE(QFileInfo::exists(LogPath()));
    EXPECT_EQ(Matching(log_->Take(), QStringLiteral("is ignored")).size(), 1);
}

TEST_F(LinkHookE2e, NetworkManagerRecordsASessionInTheNamedUsersLog) {
    // The pre-up action must not count as a start: with up following it, the log still has to hold
    // one logged-in line.
    NetworkManager(QStringLiteral("wwan0"), QStringLiteral("pre-up"));
    NetworkManager(QStringLiteral("wwan0"), QStringLiteral("up"));
    NetworkManager(QStringLiteral("wwan0"), QStringLiteral("down"));
    EXPECT_EQ(CountLinesBeginningWith(Message(kMsgLoggedIn)), 1);
    EXPECT_EQ(CountLinesBeginningWith(Message(kMsgTotal)), 1);
}

// NetworkManager's pppd runs pppd's hooks beside the dispatcher's.
TEST_F(LinkHookE2e, ANetworkManagerPppLinkIsOneSession) {
    Ppp(QStringLiteral("up"), QStringLiteral("ppp0"), kNmObjectPath);
    NetworkManager(QStringLiteral("ppp0"), QStringLiteral("up"));
    Ppp(QStringLiteral("down"), QStringLiteral("ppp0"), kNmObjectPath);
    NetworkManager(QStringLiteral("ppp0"), QStringLiteral("down"));
    // Four hooks run but the program starts only twice, once for each direction. A second start
    // for the same link could otherwise add a session or mark the open one as interrupted.
    EXPECT_EQ(Records().size(), 2);
    EXPECT_EQ(CountLinesBeginningWith(Message(kMsgLoggedIn)), 1);
    EXPECT_EQ(CountLinesBeginningWith(Message(kMsgTotal)), 1);
    EXPECT_FALSE(QString::fromUtf8(ReadBytes(LogPath())).contains(Message(kMsgInterrupted)));
}

TEST_F(LinkHookE2e, AnotherInterfaceOrNoNamedUserRecordsNothing) {
    Ppp(QStringLiteral("up"), QStringLiteral("eth0"));
    NetworkManager(QStringLiteral("wlan0"), QStringLiteral("up"));
    const QString canary = Layout(QStringLiteral("canary"));
    // No user, an unknown user and a command substitution in the user's place must all lead to
    // nothing; the canary would appear if the last were evaluated.
    for (const QString& user : {QString(), QStringLiteral("no-such-user-here"),
                                QStringLiteral("$(touch ") + canary + QLatin1Char(')')}) {
        Name(user);
        Ppp(QStringLiteral("up"), QStringLiteral("ppp0"));
    }
    EXPECT_FALSE(QFileInfo::exists(LogPath()));
    EXPECT_TRUE(Records().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(canary));
}

// A user who has not yet configured the program learns why nothing was
// recorded from the system log.
TEST_F(LinkHookE2e, WhatTheProgramSaysGoesToTheSystemLog) {
    // The program is still started but finds no settings, so it ends with status 1. Hook() goes on
    // expecting 0 from the hook itself.
    RemoveHomeFile(QStringLiteral("wendmark.ini"));
    RemoveHomeFile(QStringLiteral("wendmark.cfg"));
    Ppp(QStringLiteral("up"), QStringLiteral("ppp0"));
    EXPECT_FALSE(QFileInfo::exists(LogPath()));
    const QStringList said = log_->Take();
    const QStringList run = Matching(said, QStringLiteral("ppp0 up for nobody: status 1"));
    ASSERT_EQ(run.size(), 1) << said.join(QLatin1Char('\n')).toStdString();
    // The program's own message must reach the system log beside the hook's status line.
    EXPECT_EQ(Matching(said, Message(kMsgNoDisplayConfiguration)).size(), 1)
        << said.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LinkHookE2e, AUserOfTheTimerModeIsLeftToIt) {
    // The namespace's passwd gives this run's home folder as nobody's, so this is where that
    // user's autostart entries lie.
    ASSERT_TRUE(QDir().mkpath(HomeFile(QStringLiteral(".config/autostart"))));
    WriteHomeFile(QStringLiteral(".config/autostart/wendmark-timer.desktop"), "[Desktop Entry]\n");
    Ppp(QStringLiteral("up"), QStringLiteral("ppp0"));
    NetworkManager(QStringLiteral("wwan0"), QStringLiteral("up"));
    EXPECT_FALSE(QFileInfo::exists(LogPath()));
    EXPECT_TRUE(Records().isEmpty());
    // Two lines, one from each caller: pppd's hook and NetworkManager's both give way and say so.
    EXPECT_EQ(Matching(log_->Take(), QStringLiteral("left to the timer mode of nobody")).size(), 2);
}

// Removed but not purged: the hooks in /etc stay, the rest is gone.
TEST_F(LinkHookE2e, HooksWithoutTheirProgramEndAtOnce) {
    // The first step removes only the program, so the shared link-hook has to notice that it is
    // gone.
    ASSERT_TRUE(QFile::remove(Layout(QStringLiteral("usr/bin/wendmark"))));
    Ppp(QStringLiteral("up"), QStringLiteral("ppp0"));
    // Now the scripts in /etc have nothing left to call. Hook() still demands status 0 and no
    // output, and the system log must stay empty through both steps.
    ASSERT_TRUE(QFile::remove(Layout(QStringLiteral("usr/libexec/wendmark/link-hook"))));
    Ppp(QStringLiteral("up"), QStringLiteral("ppp0"));
    NetworkManager(QStringLiteral("wwan0"), QStringLiteral("up"));
    EXPECT_FALSE(QFileInfo::exists(LogPath()));
    EXPECT_TRUE(log_->Take().isEmpty());
}

}  // namespace
}  // namespace wendmark::e2e
