#include "platform/SoundEffects.h"

#include <QApplication>
#include <QAudioDevice>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace wendmark {
namespace {

// Time for the device to open and to drain after the last sample.
constexpr int kPlayMarginMs = 1500;
// For a file whose header gives no length.
constexpr int kUnknownLengthMs = 10000;

quint32 LittleEndian32(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&bytes, at](int i) {
        return static_cast<quint32>(static_cast<unsigned char>(bytes.at(at + i)));
    };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// The playing time that the RIFF header promises: data bytes over bytes
// per second.
std::optional<int> WaveLengthMs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray head = file.read(4096);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") {
        return std::nullopt;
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
    return std::nullopt;
}

}  // namespace

SoundResult SoundEffects::PlayFile(const QString& path) {
    // Without any output QSoundEffect would report "playing" for ever.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        return SoundResult::Unavailable;
    }
    QSoundEffect effect;
    QEventLoop loop;
    bool failed = false;
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&effect, &loop, &failed] {
        if (effect.status() == QSoundEffect::Error) {
            failed = true;
            loop.quit();
        }
    });
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&effect, &loop] {
        if (!effect.isPlaying()) {
            loop.quit();
        }
    });
    effect.setSource(QUrl::fromLocalFile(path));
    effect.play();
    // A device that never reports the end must not hold the program.
    QTimer::singleShot(WaveLengthMs(path).value_or(kUnknownLengthMs) + kPlayMarginMs, &loop,
                       &QEventLoop::quit);
    if (!failed) {
        loop.exec();
    }
    return failed ? SoundResult::Failed : SoundResult::Played;
}

void SoundEffects::PlayDefault() {
    QApplication::beep();
}

}  // namespace wendmark
