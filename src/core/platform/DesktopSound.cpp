// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/DesktopSound.h"

#include <canberra.h>
#include <dlfcn.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <atomic>

namespace wendmark {
namespace {

// Time for the stream to start and to drain after the last sample.
constexpr int kPlayMarginMs = 1500;
// For a file whose header gives no length, and for the theme's bell.
constexpr int kUnknownLengthMs = 10000;
constexpr int kLookAgainMs = 5;

quint32 LittleEndian32(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&bytes, at](int i) {
        return static_cast<quint32>(static_cast<unsigned char>(bytes.at(at + i)));
    };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// Errors that say there is no server to play on at all, not that this one
// sound failed.
bool MeansNoServer(int error) {
    return error == CA_ERROR_NODRIVER || error == CA_ERROR_NOTAVAILABLE ||
           error == CA_ERROR_DISCONNECTED || error == CA_ERROR_DISABLED;
}

// Where the sound server listens, as its clients look for it. A machine with
// none (a server without a desktop) is known before the sound library loads
// its driver, which is most of what a sound costs.
bool SoundServerMayListen() {
    const QString server = qEnvironmentVariable("PULSE_SERVER");
    if (!server.isEmpty()) {
        const QString socket = server.startsWith(QStringLiteral("unix:")) ? server.mid(5) : server;
        return !socket.startsWith(QLatin1Char('/')) || QFileInfo::exists(socket);
    }
    QStringList sockets = {QStringLiteral("/run/user/%1/pulse/native").arg(::getuid()),
                           QStringLiteral("/var/run/pulse/native")};
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        sockets.prepend(runtime + QStringLiteral("/pulse/native"));
    }
    for (const QString& socket : sockets) {
        if (QFileInfo::exists(socket)) {
            return true;
        }
    }
    // A desktop session may name its server on the display, or start one.
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// libcanberra, loaded when the first sound is really to be played: a run
// that plays none (every quiet run without a sound server) never pays for
// loading it and the libraries it needs.
struct Canberra {
    decltype(&ca_context_create) contextCreate = nullptr;
    decltype(&ca_context_destroy) contextDestroy = nullptr;
    decltype(&ca_context_set_driver) setDriver = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play_full) playFull = nullptr;
    decltype(&ca_context_cancel) cancel = nullptr;
    decltype(&ca_proplist_create) proplistCreate = nullptr;
    decltype(&ca_proplist_sets) proplistSets = nullptr;
    decltype(&ca_proplist_destroy) proplistDestroy = nullptr;
};

template <typename Function>
bool Find(void* library, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(::dlsym(library, name));
    return *function != nullptr;
}

// Loaded once and kept for the rest of the process; nullptr when the
// library or any of its functions is missing.
const Canberra* LoadCanberra() {
    static const Canberra* const loaded = []() -> const Canberra* {
        void* library = ::dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return nullptr;
        }
        static Canberra c;
        const bool complete = Find(library, "ca_context_create", &c.contextCreate) &&
                              Find(library, "ca_context_destroy", &c.contextDestroy) &&
                              Find(library, "ca_context_set_driver", &c.setDriver) &&
                              Find(library, "ca_context_change_props", &c.changeProps) &&
                              Find(library, "ca_context_open", &c.open) &&
                              Find(library, "ca_context_play_full", &c.playFull) &&
                              Find(library, "ca_context_cancel", &c.cancel) &&
                              Find(library, "ca_proplist_create", &c.proplistCreate) &&
                              Find(library, "ca_proplist_sets", &c.proplistSets) &&
                              Find(library, "ca_proplist_destroy", &c.proplistDestroy);
        return complete ? &c : nullptr;
    }();
    return loaded;
}

}  // namespace

// One sound on its way; the server's thread reports its end here.
struct DesktopSound::Playback {
    std::atomic<bool> ended{false};
    std::atomic<int> error{CA_SUCCESS};
    bool waitedFor = false;  // this thread's own
};

namespace {

void PlaybackEnded(ca_context* /*context*/, uint32_t /*id*/, int error, void* userdata) {
    auto* playback = static_cast<DesktopSound::Playback*>(userdata);
    playback->error = error;
    playback->ended = true;
}

}  // namespace

int WaveLengthMs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray head = file.read(4096);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") {
        return -1;
    }
    quint32 bytesPerSecond = 0;
    for (qsizetype at = 12; at + 8 <= head.size();) {
        const QByteArray id = head.mid(at, 4);
        const quint32 size = LittleEndian32(head, at + 4);
        if (id == "fmt " && at + 16 <= head.size()) {
            bytesPerSecond = LittleEndian32(head, at + 16);
        } else if (id == "data" && bytesPerSecond > 0) {
            return static_cast<int>(qint64(size) * 1000 / bytesPerSecond);
        }
        at += 8 + size + (size & 1);
    }
    return -1;
}

DesktopSound::DesktopSound() = default;

DesktopSound::~DesktopSound() {
    if (context_ != nullptr) {
        LoadCanberra()->contextDestroy(context_);
    }
}

bool DesktopSound::Open() {
    if (context_ != nullptr) {
        return true;
    }
    const Canberra* ca = nullptr;
    if (unavailable_ || !SoundServerMayListen() || (ca = LoadCanberra()) == nullptr) {
        unavailable_ = true;
        return false;
    }
    // Only the sound server: the ALSA fallback cannot tell a missing file
    // from a missing device and talks on standard error.
    if (ca->contextCreate(&context_) != CA_SUCCESS ||
        ca->setDriver(context_, "pulse") != CA_SUCCESS ||
        ca->changeProps(context_, CA_PROP_APPLICATION_NAME, "Wendmark", CA_PROP_APPLICATION_ID,
                        "wendmark", nullptr) != CA_SUCCESS ||
        ca->open(context_) != CA_SUCCESS) {
        if (context_ != nullptr) {
            ca->contextDestroy(context_);
            context_ = nullptr;
        }
        unavailable_ = true;
        return false;
    }
    return true;
}

SoundResult DesktopSound::Play(const char* key, const QByteArray& value, int lengthMs) {
    if (!Open()) {
        return SoundResult::Unavailable;
    }
    const Canberra* ca = LoadCanberra();
    ca_proplist* properties = nullptr;
    ca->proplistCreate(&properties);
    ca->proplistSets(properties, key, value.constData());
    ca->proplistSets(properties, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
    // Playbacks that have ended and that nobody waits for go; a sound that
    // the events start during another's wait leaves that one in place.
    std::erase_if(playbacks_, [](const std::unique_ptr<Playback>& old) {
        return old->ended && !old->waitedFor;
    });
    Playback* playback = playbacks_.emplace_back(std::make_unique<Playback>()).get();
    const uint32_t id = ++lastId_;
    const int started = ca->playFull(context_, id, properties, PlaybackEnded, playback);
    ca->proplistDestroy(properties);
    if (started != CA_SUCCESS) {
        playback->ended = true;
        if (MeansNoServer(started)) {
            unavailable_ = true;
            return SoundResult::Unavailable;
        }
        return SoundResult::Failed;
    }
    // Played to its end, with the events going on; a server that never
    // reports the end must not hold the program.
    const QDeadlineTimer deadline((lengthMs < 0 ? kUnknownLengthMs : lengthMs) + kPlayMarginMs);
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&loop, playback, &deadline] {
        if (playback->ended || deadline.hasExpired()) {
            loop.quit();
        }
    });
    look.start(kLookAgainMs);
    playback->waitedFor = true;
    loop.exec();
    playback->waitedFor = false;
    if (!playback->ended) {
        ca->cancel(context_, id);
        return SoundResult::Played;
    }
    const int error = playback->error;
    if (error == CA_SUCCESS || error == CA_ERROR_CANCELED) {
        return SoundResult::Played;
    }
    return MeansNoServer(error) ? SoundResult::Unavailable : SoundResult::Failed;
}

bool DesktopSound::MayPlay() {
    return Open();
}

SoundResult DesktopSound::PlayFile(const QString& path) {
    if (!Open()) {
        return SoundResult::Unavailable;
    }
    return Play(CA_PROP_MEDIA_FILENAME, QFile::encodeName(path), WaveLengthMs(path));
}

void DesktopSound::PlayDefault() {
    // The bell stands in for a sound file that cannot be played; there is
    // nothing further to fall back on.
    static_cast<void>(Play(CA_PROP_EVENT_ID, QByteArrayLiteral("bell"), -1));
}

}  // namespace wendmark
