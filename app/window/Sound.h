#pragma once
// The sound device: the sound board's mix queued to SDL's audio output a little ahead of time.
// Without a device the game runs silent, said once in the log.
#include <SDL.h>

#include <memory>
#include <vector>

#include "SoundBoard.h"

namespace window {

class Sound {
  public:
    // Null (after one log line) when no sound device can be opened.
    static std::unique_ptr<Sound> Open();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    ~Sound();
    // Once a frame: what the scene started, then the queue topped up.
    void Update();

  private:
    Sound(SDL_AudioDeviceID device, int rate) : device_(device), rate_(rate), board_(rate) {}
    SDL_AudioDeviceID device_;
    int rate_;
    SoundBoard board_;
    std::vector<float> buffer_;
};

}  // namespace window
