// The speaker of the SDL backend: a square wave queued on the default audio device, which is
// opened at the first tone. Without a sound device the tone is a silent wait.
#include "platform/platform.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace lambro {

namespace {

constexpr int SampleRate = 44100;
constexpr Sint16 Amplitude = 2500;

enum class AudioState { Unopened, Open, Unavailable };

AudioState audioState = AudioState::Unopened;
SDL_AudioDeviceID device = 0;

bool AudioReady() {
    if (audioState == AudioState::Unopened) {
        audioState = AudioState::Unavailable;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{};
            want.freq = SampleRate;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = 512;
            SDL_AudioSpec have{};
            device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (device != 0) {
                SDL_PauseAudioDevice(device, 0);
                audioState = AudioState::Open;
            }
        }
    }
    return audioState == AudioState::Open;
}

} // namespace

void PlayTone(int frequencyHz, int milliseconds) {
    if (milliseconds <= 0) return;
    if (AudioReady() && frequencyHz > 0) {
        const int samples = SampleRate * milliseconds / 1000;
        const int halfPeriod = std::max(1, SampleRate / (2 * frequencyHz));
        std::vector<Sint16> wave(static_cast<std::size_t>(samples));
        for (int i = 0; i < samples; ++i)
            wave[static_cast<std::size_t>(i)] = (i / halfPeriod) % 2 ? -Amplitude : Amplitude;
        SDL_QueueAudio(device, wave.data(), static_cast<Uint32>(wave.size() * sizeof(Sint16)));
    }
    Delay(milliseconds);
}

} // namespace lambro
