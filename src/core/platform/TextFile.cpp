// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/TextFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/common/Messages.h"
#include "core/platform/Cp1252.h"
#include "core/platform/MappedFile.h"

namespace wendmark {
namespace {

bool Fail(FileError* error, const QString& path, int message, const QString& reason = {}) {
    if (error) {
        *error = FileError{path, message, reason};
    }
    return false;
}

QString SystemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Flushes the folder's entries, so that a name just given survives a power
// cut. False (the reason in errno) when the system says it could not; a
// folder that may be written but not read, or a file system that cannot
// flush a folder, leaves nothing that could be done better.
[[nodiscard]] bool SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return true;
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int reason = errno;
    ::close(fd);
    errno = reason;
    return synced;
}

// The file is in place, but the system could not say that its name is on
// the disk: told, as a crash could still take the write back.
bool FailNotDurable(FileError* error, const QString& path) {
    return Fail(error, path, kMsgFileNotDurable, SystemReason());
}

QString FolderOf(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    return folder.isEmpty() ? QStringLiteral(".") : folder;
}

bool IsFolder(const QString& path) {
    return QFileInfo(path).isDir();
}

// Where a symbolic link points, made absolute against the link's folder;
// empty when the path is no link.
QString LinkTarget(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return {};
    }
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target.data(),
                                      static_cast<size_t>(target.size()));
    if (length <= 0) {
        return {};
    }
    target.truncate(length);
    const QString text = QFile::decodeName(target);
    return text.startsWith(QLatin1Char('/')) ? text : FolderOf(path) + QLatin1Char('/') + text;
}

// The kernel follows no more links than this on one path.
constexpr int kLinkDepth = 40;

// Scratch files carry the writer's pid and a random part after the name
// asked for, so that two writers of one file never share one; the writer
// holds an flock on its scratch file for as long as it writes it.
const QRegularExpression& ScratchPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^(?:~endmark|\\..+)\\.tmp\\.(\\d{1,10})\\.[A-Za-z0-9]{6}$"));
    return pattern;
}

// A scratch file that is new: it can never be a link planted in its place
// nor a file that someone else holds open.
struct Scratch {
    int fd = -1;
    QByteArray path;
};

QByteArray RandomPart() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray part(6, 'x');
    for (char& letter : part) {
        letter = kLetters[QRandomGenerator::system()->bounded(int(sizeof(kLetters) - 1))];
    }
    return part;
}

Scratch CreateScratch(const QString& wanted) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const QByteArray stem = QFile::encodeName(wanted) + '.' + QByteArray::number(::getpid()) + '.';
    Scratch scratch;
    for (int attempt = 0; attempt < 100; ++attempt) {
        scratch.path = stem + RandomPart();
        scratch.fd = ::open(scratch.path.constData(), kFlags, 0644);
        if (scratch.fd >= 0) {
            ::flock(scratch.fd, LOCK_EX);
            return scratch;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return scratch;
}

bool ProcessIsGone(qint64 pid) {
    return pid > 0 && pid <= INT_MAX && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A scratch file of ours whose writer is gone: its pid names no process,
// and no process (of another pid namespace, say) holds its lock.
void RemoveIfDeadScratch(const QString& folder, const QString& name) {
    const QRegularExpressionMatch match = ScratchPattern().match(name);
    if (!match.hasMatch() || !ProcessIsGone(match.captured(1).toLongLong())) {
        return;
    }
    const QByteArray native = QFile::encodeName(folder + QLatin1Char('/') + name);
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::unlink(native.constData());
    }
    ::close(fd);
}

// The scratch name a file was written through before every writer had a
// name of its own; no writer of this program uses it any more, so one that
// has not been touched for a while is a leftover.
void RemoveOldSharedScratch(const QString& wanted) {
    constexpr qint64 kLeftoverAgeSeconds = 60;
    const QByteArray native = QFile::encodeName(wanted);
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        std::time(nullptr) - st.st_mtime > kLeftoverAgeSeconds) {
        ::unlink(native.constData());
    }
}

// The new file takes the old one's permission bits and, where we may give
// it, its owner.
void KeepModeOf(int fd, const QString& oldPath) {
    struct stat st {};
    if (::stat(QFile::encodeName(oldPath).constData(), &st) != 0) {
        return;
    }
    ::fchmod(fd, st.st_mode & 07777);
    if (::geteuid() == 0 && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
        ::fchmod(fd, st.st_mode & 0777);
    }
}

}  // namespace

QString QuotedPiece(const QString& text) {
    // Enough to recognise a line by; a whole line of a damaged file may be
    // megabytes long, and a box or standard error is no place for it.
    constexpr qsizetype kLongestQuote = 120;
    if (text.size() <= kLongestQuote) {
        return text;
    }
    qsizetype cut = kLongestQuote;
    if (text.at(cut - 1).isHighSurrogate()) {
        --cut;
    }
    return text.left(cut) + QStringLiteral("...");
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype begin = 0;
    while (begin < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), begin);
        if (end < 0) {
            lines.append(text.mid(begin));
            break;
        }
        qsizetype lineEnd = end;
        if (lineEnd > begin && text.at(lineEnd - 1) == QLatin1Char('\r')) {
            --lineEnd;
        }
        lines.append(text.mid(begin, lineEnd - begin));
        begin = end + 1;
    }
    return lines;
}

QString JoinLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

bool ReadFileBytes(const QString& path, QByteArray* bytes, FileError* error) {
    if (IsFolder(path)) {
        return Fail(error, path, kMsgFileIsFolder);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(error, path, kMsgFileCannotRead, file.errorString());
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Fail(error, path, kMsgFileCannotRead, file.errorString());
    }
    return true;
}

bool ReadTextLines(const QString& path, QStringList* lines, FileError* error) {
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes, error)) {
        return false;
    }
    *lines = SplitLines(DecodeText(bytes));
    return true;
}

bool ReadZeroTail(const QString& path, qint64 window, ZeroTail* tail, FileError* error) {
    if (IsFolder(path)) {
        return Fail(error, path, kMsgFileIsFolder);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(error, path, kMsgFileCannotRead, file.errorString());
    }
    constexpr qint64 kPiece = 64 * 1024;
    qint64 end = file.size();
    for (bool inZeros = true; inZeros && end > 0;) {
        const qint64 begin = std::max<qint64>(0, end - kPiece);
        if (!file.seek(begin)) {
            return Fail(error, path, kMsgFileCannotRead, file.errorString());
        }
        const QByteArray piece = file.read(end - begin);
        if (piece.size() != end - begin) {
            return Fail(error, path, kMsgFileCannotRead, file.errorString());
        }
        qsizetype last = piece.size();
        while (last > 0 && piece.at(last - 1) == '\0') {
            --last;
        }
        inZeros = last == 0;
        end = begin + last;
    }
    const qint64 from = std::max<qint64>(0, end - window);
    if (!file.seek(from)) {
        return Fail(error, path, kMsgFileCannotRead, file.errorString());
    }
    *tail = ZeroTail{file.size() - end, end, file.read(end - from)};
    return true;
}

QString FollowLinks(const QString& path) {
    QString current = path;
    for (int depth = 0; depth < kLinkDepth; ++depth) {
        const QString next = LinkTarget(current);
        if (next.isEmpty()) {
            break;
        }
        current = next;
    }
    return current;
}

bool LinksAreTrusted(const QString& path) {
    QString current = path;
    for (int depth = 0; depth < kLinkDepth; ++depth) {
        struct stat link {};
        if (::lstat(QFile::encodeName(current).constData(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            return true;
        }
        struct stat folder {};
        if (::stat(QFile::encodeName(FolderOf(current)).constData(), &folder) != 0) {
            return false;
        }
        if (link.st_uid != ::geteuid() && link.st_uid != folder.st_uid) {
            return false;
        }
        current = LinkTarget(current);
    }
    return false;
}

FileStamp StampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return {};
    }
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<quint64>(st.st_dev);
    stamp.inode = static_cast<quint64>(st.st_ino);
    stamp.size = static_cast<qint64>(st.st_size);
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

void RemoveLeftoverScratchFiles(const QString& folder) {
    // Every append looks, and the folder may be a crowded home: a name is
    // looked at closely (and the pattern compiled) only when it may be one.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strstr(entry->d_name, ".tmp.") != nullptr) {
            RemoveIfDeadScratch(folder, QFile::decodeName(entry->d_name));
        }
    }
    ::closedir(dir);
}

namespace {

// The new content, written by `write`, in a scratch file of the target's
// folder, flushed to the disk and closed; the scratch path, or empty after
// a failure (told in `error`).
QByteArray WriteScratch(const QString& target, const QString& path,
                        const std::function<bool(int fd)>& write, const QString& scratchName,
                        FileError* error, const QString& modeOf = {}) {
    const QString folder = FolderOf(target);
    const QString wanted =
        folder + QLatin1Char('/') +
        (scratchName.isEmpty()
             ? QLatin1Char('.') + QFileInfo(target).fileName() + QStringLiteral(".tmp")
             : scratchName);
    RemoveOldSharedScratch(wanted);
    RemoveLeftoverScratchFiles(folder);
    const Scratch scratch = CreateScratch(wanted);
    if (scratch.fd < 0) {
        Fail(error, path, kMsgFileCannotWrite,
             QFile::decodeName(scratch.path) + QStringLiteral(": ") + SystemReason());
        return {};
    }
    KeepModeOf(scratch.fd, modeOf.isEmpty() ? target : modeOf);
    const bool written = write(scratch.fd) && ::fsync(scratch.fd) == 0;
    const QString reason = written ? QString() : SystemReason();
    const bool closed = ::close(scratch.fd) == 0;
    if (!written || !closed) {
        const QString why = written ? SystemReason() : reason;
        ::unlink(scratch.path.constData());
        Fail(error, path, kMsgFileCannotWrite, why);
        return {};
    }
    return scratch.path;
}

// ReplaceFileDurably with the new content written by `write` into the
// scratch file, so that it need not be held in memory whole.
bool ReplaceFileWith(const QString& path, const std::function<bool(int fd)>& write,
                     FileError* error, const QString& scratchName,
                     const FileStamp* expected = nullptr) {
    const QString target = FollowLinks(path);
    if (IsFolder(target)) {
        return Fail(error, path, kMsgFileIsFolder);
    }
    const QByteArray scratch = WriteScratch(target, path, write, scratchName, error);
    if (scratch.isEmpty()) {
        return false;
    }
    // The last look before the rename: a file changed since it was read
    // would lose that change.
    if (expected != nullptr && StampOf(target) != *expected) {
        ::unlink(scratch.constData());
        return Fail(error, path, kMsgFileChangedMeanwhile);
    }
    if (::rename(scratch.constData(), QFile::encodeName(target).constData()) != 0) {
        const QString why = SystemReason();
        ::unlink(scratch.constData());
        return Fail(error, path, kMsgFileCannotWrite, why);
    }
    return SyncFolder(FolderOf(target)) || FailNotDurable(error, path);
}

}  // namespace

bool ReplaceFileDurably(const QString& path, const QByteArray& bytes, FileError* error,
                        const QString& scratchName, const FileStamp* expected) {
    return ReplaceFileWith(
        path, [&bytes](int fd) { return WriteAll(fd, bytes); }, error, scratchName, expected);
}

bool ReplaceFileWithCopy(const QString& path, const QByteArray& bytes, const QString& source,
                         const std::function<bool()>& stillWhole, FileError* error) {
    bool whole = true;
    const bool replaced = ReplaceFileWith(path,
                                          [&](int fd) {
                                              const bool written = WriteAll(fd, bytes);
                                              whole = stillWhole();
                                              return written && whole;
                                          },
                                          error, {});
    return whole ? replaced : Fail(error, source, kMsgFileCutShortMeanwhile);
}

bool WriteNewFileDurably(const QString& path, const QByteArray& bytes, FileError* error,
                         const QString& modeOf) {
    const QByteArray scratch = WriteScratch(
        path, path, [&bytes](int fd) { return WriteAll(fd, bytes); }, {}, error, modeOf);
    if (scratch.isEmpty()) {
        return false;
    }
    // link() never replaces what holds the name, as rename() would.
    const bool linked = ::link(scratch.constData(), QFile::encodeName(path).constData()) == 0;
    const QString why = linked ? QString() : SystemReason();
    const bool taken = !linked && errno == EEXIST;
    ::unlink(scratch.constData());
    if (!linked) {
        return Fail(error, path, taken ? kMsgFileExists : kMsgFileCannotWrite, why);
    }
    return SyncFolder(FolderOf(path)) || FailNotDurable(error, path);
}

bool ReplaceTextLines(const QString& path, const QStringList& lines, FileError* error,
                      const QString& scratchName, const FileStamp* expected) {
    return ReplaceFileDurably(path, EncodeText(JoinLines(lines)), error, scratchName, expected);
}

bool AppendFileBytes(const QString& path, const QByteArray& bytes, FileError* error) {
    if (IsFolder(path)) {
        return Fail(error, path, kMsgFileIsFolder);
    }
    const QByteArray native = QFile::encodeName(path);
    const bool existed = QFileInfo::exists(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Fail(error, path, kMsgFileCannotWrite, SystemReason());
    }
    const off_t oldLength = ::lseek(fd, 0, SEEK_END);
    if (WriteAll(fd, bytes) && ::fsync(fd) == 0) {
        ::close(fd);
        return existed || SyncFolder(FolderOf(path)) || FailNotDurable(error, path);
    }
    const QString reason = SystemReason();
    if (oldLength >= 0 && ::ftruncate(fd, oldLength) == 0) {
        ::fsync(fd);
    }
    ::close(fd);
    return Fail(error, path, kMsgFileCannotWrite, reason);
}

namespace {

// The reads of an append's look at the file, and of the conversion.
constexpr qint64 kReadPiece = 1 << 20;

// Reads `length` bytes from `offset` into `bytes`, after its first `keep`.
bool ReadAt(int fd, qint64 offset, qint64 length, QByteArray* bytes, qsizetype keep = 0) {
    bytes->resize(keep + length);
    qint64 done = 0;
    while (done < length) {
        const ssize_t got =
            ::pread(fd, bytes->data() + keep + done, size_t(length - done), off_t(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += got;
    }
    return true;
}

constexpr quint64 kHighBits = 0x8080808080808080ULL;

// Where the last byte above 0x7F lies; -1 when none does. Eight bytes are
// looked at together, as logs are mostly ASCII.
qsizetype LastHighByte(QByteArrayView bytes) {
    qsizetype end = bytes.size();
    for (; end >= 8; end -= 8) {
        quint64 word = 0;
        std::memcpy(&word, bytes.data() + end - 8, sizeof word);
        if (word & kHighBits) {
            break;
        }
    }
    for (qsizetype at = end - 1; at >= 0; --at) {
        if (static_cast<unsigned char>(bytes[at]) >= 0x80) {
            return at;
        }
    }
    return -1;
}

// The encoding of the file as its last line that holds a byte above 0x7F
// tells it. The file is read backwards from its end only as far as that
// line begins; only a file of plain ASCII is read whole.
bool EncodingForAppend(int fd, qint64 size, TextEncoding* encoding) {
    QByteArray piece;
    for (qint64 end = size; end > 0;) {
        const qint64 begin = std::max<qint64>(0, end - kReadPiece / 16);
        if (!ReadAt(fd, begin, end - begin, &piece)) {
            return false;
        }
        const qsizetype high = LastHighByte(piece);
        if (high >= 0) {
            // The line from its start up to that byte: what follows is ASCII
            // and cannot change whether it reads as UTF-8.
            QByteArray line = piece.first(high + 1);
            for (qint64 from = begin; !line.contains('\n') && from > 0;) {
                const qint64 before = std::max<qint64>(0, from - kReadPiece / 16);
                if (!ReadAt(fd, before, from - before, &piece)) {
                    return false;
                }
                line.prepend(piece);
                from = before;
            }
            line.remove(0, line.lastIndexOf('\n') + 1);
            *encoding = ReadsAsUtf8(line) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
            return true;
        }
        end = begin;
    }
    *encoding = TextEncoding::Ascii;
    return true;
}

// Where the next byte above 0x7F lies, from `from` on; -1 when none does.
// Logs are mostly ASCII: 32 bytes are looked at together, which the
// compiler turns into a few vector instructions.
qsizetype NextHighByte(QByteArrayView bytes, qsizetype from) {
    const char* data = bytes.data();
    qsizetype at = from;
    constexpr qsizetype kBlock = 32;
    for (; at + kBlock <= bytes.size(); at += kBlock) {
        quint64 words[kBlock / 8];
        std::memcpy(words, data + at, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) & kHighBits) {
            break;
        }
    }
    for (; at < bytes.size(); ++at) {
        if (static_cast<unsigned char>(data[at]) >= 0x80) {
            return at;
        }
    }
    return -1;
}

// The UTF-8 form of Windows-1252 lines, in `utf8`; false when one of them
// reads as UTF-8 already. Only the bytes above 0x7F change: the ASCII
// between them is copied as it stands.
bool ConvertLines(QByteArrayView lines, QByteArray* utf8) {
    // Room for the most the lines can become, written through a pointer and
    // cut to size after: the room is kept from piece to piece.
    utf8->resize(3 * lines.size() + 2);
    const char* data = lines.data();
    char* out = utf8->data();
    qsizetype copied = 0;
    qsizetype lineChecked = 0;  // where the last line looked at ends
    for (qsizetype at = NextHighByte(lines, 0); at >= 0; at = NextHighByte(lines, copied)) {
        if (at >= lineChecked) {
            const void* lineEnd = ::memrchr(data, '\n', size_t(at));
            const qsizetype begin = lineEnd ? static_cast<const char*>(lineEnd) - data + 1 : 0;
            const void* next = std::memchr(data + at, '\n', size_t(lines.size() - at));
            lineChecked = next ? static_cast<const char*>(next) - data + 1 : lines.size();
            if (ReadsAsUtf8(lines.sliced(begin, lineChecked - begin))) {
                return false;
            }
        }
        std::memcpy(out, data + copied, size_t(at - copied));
        out = WriteWindows1252AsUtf8(lines.sliced(at, 1), out + (at - copied));
        copied = at + 1;
    }
    std::memcpy(out, data + copied, size_t(lines.size() - copied));
    out += lines.size() - copied;
    utf8->resize(out - utf8->constData());
    return true;
}

// Asks the system to start writing a file's new bytes to the disk while
// more are written, so that the flush that makes the file durable finds
// little left to do. Only whole pages are handed over, and a stretch of
// them at a time: a page still being written out stalls the write that
// fills the rest of it.
class WriteBehind {
  public:
    explicit WriteBehind(int fd) : fd_(fd) {}
    void Written(qint64 bytes) {
        constexpr qint64 kStretch = qint64(8) << 20;
        constexpr qint64 kPage = 4096;
        written_ += bytes;
        const qint64 pages = written_ / kPage * kPage;
        if (pages - hinted_ >= kStretch) {
            // A hint only: without it the bytes are the same, only later
            // on the disk.
            static_cast<void>(
                ::sync_file_range(fd_, hinted_, pages - hinted_, SYNC_FILE_RANGE_WRITE));
            hinted_ = pages;
        }
    }

  private:
    int fd_;
    qint64 written_ = 0;
    qint64 hinted_ = 0;
};

// Writes the pieces handed to it on a thread of its own, so that copying
// one piece into the system's cache runs beside the conversion of the next.
// A few buffers go round between the two: the memory stays that of a few
// pieces whatever the file's size.
class PieceWriter {
  public:
    explicit PieceWriter(int fd) : fd_(fd), behind_(fd) {
        for (QByteArray& buffer : buffers_) {
            free_.push_back(&buffer);
        }
        thread_ = std::thread([this] { Run(); });
    }
    ~PieceWriter() {
        const int reason = errno;
        Stop();
        errno = reason;
    }
    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;

    // A buffer to fill; null once a write has failed.
    QByteArray* Take() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return failed_ || !free_.empty(); });
        if (failed_) {
            return nullptr;
        }
        QByteArray* buffer = free_.front();
        free_.pop_front();
        return buffer;
    }
    // Once a write has failed, nothing more is written.
    void Hand(QByteArray* filled) {
        {
            const std::lock_guard lock(mutex_);
            (failed_ ? free_ : full_).push_back(filled);
        }
        changed_.notify_all();
    }
    // Waits until every piece handed over is written; false (the reason in
    // errno) when one of them could not be.
    [[nodiscard]] bool Finish() {
        Stop();
        errno = reason_;
        return !failed_;
    }

  private:
    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    void Run() {
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !full_.empty(); });
            if (full_.empty()) {
                return;
            }
            QByteArray* piece = full_.front();
            full_.pop_front();
            lock.unlock();
            const bool written = WriteAll(fd_, *piece);
            const int reason = errno;
            if (written) {
                behind_.Written(piece->size());
            }
            lock.lock();
            free_.push_back(piece);
            if (!written) {
                failed_ = true;
                reason_ = reason;
                full_.clear();
            }
            lock.unlock();
            changed_.notify_all();
        }
    }

    int fd_;
    WriteBehind behind_;
    std::array<QByteArray, 3> buffers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<QByteArray*> free_;
    std::deque<QByteArray*> full_;
    bool stopping_ = false;
    bool failed_ = false;
    int reason_ = 0;
    std::thread thread_;
};

// Room for the whole converted file, taken before its first byte is
// written: a disk too full for it says so at once, with the old file left
// as it is, and the system need not find room write by write. UTF-8 takes
// at least as many bytes as Windows-1252, so no room is left over.
[[nodiscard]] bool ReserveRoom(int fd, qint64 length) {
    if (length <= 0) {
        return true;
    }
    int reserved = -1;
    do {
        reserved = ::fallocate(fd, 0, 0, off_t(length));
    } while (reserved != 0 && errno == EINTR);
    // A file system that cannot reserve room finds it for each write.
    return reserved == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

// Gives back the old file's pages that the conversion is done with, a
// stretch at a time: they leave the process's memory, which stays that of a
// few pieces, and the system's cache, which would otherwise free them all
// at once when the old file is replaced, with the process waiting.
class PagesDone {
  public:
    PagesDone(QByteArrayView mapped, int fd) : mapped_(mapped), fd_(fd) {}
    void Upto(qint64 offset) {
        constexpr qint64 kStretch = qint64(1) << 20;
        constexpr qint64 kPage = 4096;
        const qint64 pages = offset == mapped_.size() ? offset : offset / kPage * kPage;
        if (pages - done_ < kStretch && offset != mapped_.size()) {
            return;
        }
        // Hints only: the bytes are the same without them. A mapping begins
        // on a page; bytes that were read into memory instead do not, and
        // are left alone.
        char* begin = const_cast<char*>(mapped_.data()) + done_;
        if (reinterpret_cast<quintptr>(mapped_.data()) % kPage == 0) {
            static_cast<void>(::madvise(begin, size_t(pages - done_), MADV_DONTNEED));
        }
        static_cast<void>(::posix_fadvise(fd_, done_, pages - done_, POSIX_FADV_DONTNEED));
        done_ = pages;
    }

  private:
    QByteArrayView mapped_;
    int fd_;
    qint64 done_ = 0;
};

// Where the piece that begins at `at` ends: after its last whole line
// within kReadPiece bytes, or after its first line where that is longer.
qint64 PieceEnd(QByteArrayView bytes, qint64 at) {
    const qint64 limit = std::min<qint64>(at + kReadPiece, bytes.size());
    if (limit == bytes.size()) {
        return limit;
    }
    const char* data = bytes.data();
    if (const void* lineEnd = ::memrchr(data + at, '\n', size_t(limit - at))) {
        return static_cast<const char*>(lineEnd) - data + 1;
    }
    const void* next = std::memchr(data + limit, '\n', size_t(bytes.size() - limit));
    return next ? static_cast<const char*>(next) - data + 1 : bytes.size();
}

// What the conversion found that ended it without a write failing.
struct ConversionStop {
    bool mixed = false;     // lines of UTF-8 already: such a file is never converted
    bool cutShort = false;  // the old file lost pages while it was read
};

// Writes the lines of a mapped Windows-1252 file as UTF-8 to `out`, a
// piece at a time, and the text after them. Reading and converting one
// piece runs beside the writing of the one before.
bool WriteAsUtf8(const MappedFile& old, const QByteArray& after, int out, ConversionStop* stop) {
    const QByteArrayView bytes = old.bytes();
    if (!ReserveRoom(out, bytes.size() + after.size())) {
        return false;
    }
    PagesDone done(bytes, old.descriptor());
    PieceWriter writer(out);
    for (qint64 at = 0; at < bytes.size();) {
        const qint64 end = PieceEnd(bytes, at);
        QByteArray* converted = writer.Take();
        if (converted == nullptr) {
            return writer.Finish();
        }
        if (!ConvertLines(bytes.sliced(at, end - at), converted)) {
            stop->mixed = true;
            return false;
        }
        writer.Hand(converted);
        done.Upto(end);
        at = end;
    }
    if (old.CutShort()) {
        stop->cutShort = true;
        return false;
    }
    return writer.Finish() && WriteAll(out, after);
}

// The one-time conversion of a Windows-1252 file that must take text
// outside its code page: rewritten as UTF-8 through the scratch file, with
// the text at its end. A file found to mix the encodings keeps its bytes and
// takes the text as UTF-8.
bool ConvertAndAppend(const QString& path, const QString& text, FileError* error,
                      const QString& scratchName) {
    const std::shared_ptr<const MappedFile> old = MappedFile::Open(path, error);
    if (old == nullptr) {
        return false;
    }
    ConversionStop stop;
    const bool converted = ReplaceFileWith(
        path, [&](int out) { return WriteAsUtf8(*old, text.toUtf8(), out, &stop); }, error,
        scratchName);
    if (stop.cutShort) {
        return Fail(error, path, kMsgFileCutShortMeanwhile);
    }
    if (stop.mixed) {
        if (error) {
            *error = {};
        }
        return AppendFileBytes(path, EncodeText(text), error);
    }
    return converted;
}

}  // namespace

bool AppendText(const QString& path, const QString& text, FileError* error,
                const QString& scratchName) {
    // Plain ASCII reads the same in either encoding, so only other text
    // needs to know what the file holds.
    if (IsAscii(text)) {
        return AppendFileBytes(path, text.toLatin1(), error);
    }
    TextEncoding encoding = TextEncoding::Ascii;
    if (QFileInfo::exists(path)) {
        if (IsFolder(path)) {
            return Fail(error, path, kMsgFileIsFolder);
        }
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        const bool read =
            fd >= 0 && ::fstat(fd, &st) == 0 && EncodingForAppend(fd, st.st_size, &encoding);
        const QString reason = SystemReason();
        if (fd >= 0) {
            ::close(fd);
        }
        if (!read) {
            return Fail(error, path, kMsgFileCannotRead, reason);
        }
    }
    QByteArray bytes;
    if (EncodeFor(encoding, text, &bytes)) {
        return AppendFileBytes(path, bytes, error);
    }
    return ConvertAndAppend(path, text, error, scratchName);
}

bool AppendTextLines(const QString& path, const QStringList& lines, FileError* error) {
    return AppendText(path, JoinLines(lines), error);
}

bool TruncateFile(const QString& path, qint64 length, FileError* error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return Fail(error, path, kMsgFileCannotWrite, SystemReason());
    }
    const bool ok = ::ftruncate(fd, static_cast<off_t>(length)) == 0 && ::fsync(fd) == 0;
    const QString reason = ok ? QString() : SystemReason();
    ::close(fd);
    return ok ? true : Fail(error, path, kMsgFileCannotWrite, reason);
}

bool MayWriteFile(const QString& path, QString* reason) {
    if (::access(QFile::encodeName(path).constData(), W_OK) == 0) {
        return true;
    }
    *reason = SystemReason();
    return false;
}

bool CopyFileDurably(const QString& from, const QString& to, FileError* error) {
    QByteArray bytes;
    if (!ReadFileBytes(from, &bytes, error)) {
        return false;
    }
    return ReplaceFileDurably(to, bytes, error);
}

}  // namespace wendmark
