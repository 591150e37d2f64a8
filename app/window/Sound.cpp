/*
 * Opens SDL's default audio output and keeps its queue filled with mono float samples. Open hands
 * out an object only once the device is running, so the other methods need no check for a missing
 * one. Each Update lets the board read the scene first, then mixes just the samples the queue
 * lacks.
 */
#include "Sound.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "engine/log.h"

namespace window {

namespace {
constexpr double kAhead = 0.08;  // seconds of sound kept queued
}

namespace {
// The sound libraries SDL tries write their own complaints to stderr; SDL's error says it once.
class QuietStderr {
  public:
    // The redirection is made on descriptor 2 itself, so it also catches libraries that bypass
    // this program's streams; the duplicate is the way back.
    QuietStderr() : saved_(dup(2)) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 2);
            close(null);
        }
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, 2);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_;
};
}  // namespace

std::unique_ptr<Sound> Sound::Open() {
    std::unique_ptr<QuietStderr> quiet = std::make_unique<QuietStderr>();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // Stderr comes back before the warning is logged, so the message cannot vanish with the
        // silenced output.
        quiet.reset();
        engine::Log::Warning(std::string("[Window] no sound device (") + SDL_GetError() +
                             "): the game runs silent");
        return nullptr;
    }
    // Zeroing leaves the callback null, which puts SDL in the queueing mode that Update depends
    // on.
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    quiet.reset();
    if (!device) {
        engine::Log::Warning(std::string("[Window] no sound device (") + SDL_GetError() +
                             "): the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    engine::Log::Info(std::string("[Window] sound through ") + SDL_GetCurrentAudioDriver());
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<Sound>(new Sound(device, have.freq));
}

Sound::~Sound() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Sound::Update() {
    board_.Update();
    int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / sizeof(float));
    // At 44100 Hz the target is 3528 samples; with 3000 still queued, 528 are mixed.
    int wanted = static_cast<int>(kAhead * rate_) - queued;
    if (wanted <= 0) return;
    buffer_.resize(static_cast<size_t>(wanted));
    board_.Mix(buffer_.data(), wanted);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(wanted * sizeof(float)));
}

}  // namespace window
