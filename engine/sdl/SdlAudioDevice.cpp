/*
 * Plays clips through one process-wide mixer and hands out voices as numbers, with a slot in the
 * low 8 bits and a generation in the 24 above. play() sends a clip kept on disk to the single
 * music stream and other clips to an idle channel, raising the slot's generation first.
 * setVolume(), stop() and isPlaying() unpack the handle and ignore it unless its generation is
 * current and the slot still sounding. In-memory samples are read in place, so they must stay put
 * while they play.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int kChannelBits = 8;
constexpr uint32_t kChannelMask = (1u << kChannelBits) - 1;
constexpr uint32_t kGenerationMask = 0xffffffu;
constexpr int kFirstChannels = 16;
// The last channel number stands for the music, which has no channel.
constexpr int kMaxChannels = (1 << kChannelBits) - 1;
constexpr uint32_t kMusicSlot = kMaxChannels;
// 1024 frames is 23 ms: short enough for a button click to feel immediate.
constexpr int kBufferFrames = 1024;

bool g_open = false;

// Maps 0 to 1 onto the mixer's 0 to 128, clamping first: 0.5 gives 64, 1.7 gives 128.
int mixVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string& error) {
    if (g_open) {
        error = "audio: the mixer is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("audio: no sound output: ") + SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: the chunks are the clips' own 44100 Hz samples, so if the
    // hardware runs at another rate SDL must convert rather than play them at the wrong pitch.
    if (Mix_OpenAudioDevice(AudioClip::kRate, AUDIO_S16SYS, AudioClip::kChannels, kBufferFrames,
                            nullptr, 0) != 0) {
        error = std::string("audio: cannot open the mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    g_open = true;
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    // Sized by what the mixer really granted. Generation 0 is never handed out, so an untouched
    // channel matches no handle.
    device->generations_.assign(size_t(Mix_AllocateChannels(kFirstChannels)), 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback stops before the music and chunks it reads are freed, and both go while the mixer
    // is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [memory, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClip& clip) {
    auto key = std::make_pair(clip.samples.data(), clip.samples.size());
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second;
    // The mixer only reads from the memory; QuickLoad wants it non-const all the same.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip.samples.data()));
    // The length is in bytes: 1000 samples make 2000. Freeing such a chunk later leaves the clip's
    // memory alone.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, Uint32(clip.samples.size() * sizeof(int16_t)));
    if (!chunk) {
        log("audio: cannot wrap " + clip.name + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(key, chunk);
    return chunk;
}

int SdlAudioDevice::freeChannel() {
    int count = int(generations_.size());
    for (int ch = 0; ch < count; ++ch) {
        if (!Mix_Playing(ch)) return ch;
    }
    if (count >= kMaxChannels) return -1;
    // Doubles from 16 up to 255, as a channel numbered 255 would collide with the music slot. The
    // first new channel is the old count; -1 makes play() drop the sound.
    int grown = Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
    generations_.resize(size_t(grown), 0);
    return grown > count ? count : -1;
}

namespace {
// Wraps from 0xffffff to 1, skipping 0, so a handle is at least 256.
uint32_t nextGeneration(uint32_t generation) {
    generation = (generation + 1) & kGenerationMask;
    return generation == 0 ? 1 : generation;
}
}  // namespace

AudioDevice::Voice SdlAudioDevice::playMusic(const AudioClip& clip, bool loop, float volume) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    // Raised before loading, so the old music's handle is dead even when the new file fails to
    // open.
    musicGeneration_ = nextGeneration(musicGeneration_);
    music_ = Mix_LoadMUS(clip.file.c_str());
    if (!music_) {
        log("audio: cannot open " + clip.name + ": " + Mix_GetError());
        return kNoVoice;
    }
    Mix_VolumeMusic(mixVolume(volume));
    // Here 1 means play once; Mix_PlayChannel counts extra repeats and takes 0 for the same.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) < 0) {
        log("audio: cannot play " + clip.name + ": " + Mix_GetError());
        return kNoVoice;
    }
    return (musicGeneration_ << kChannelBits) | kMusicSlot;
}

bool SdlAudioDevice::isMusic(Voice voice) const {
    return voice != kNoVoice && (voice & kChannelMask) == kMusicSlot &&
           voice >> kChannelBits == musicGeneration_ && Mix_PlayingMusic();
}

AudioDevice::Voice SdlAudioDevice::play(const AudioClip& clip, bool loop, float volume) {
    if (clip.onDisk()) return playMusic(clip, loop, volume);
    if (clip.samples.empty()) return kNoVoice;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return kNoVoice;
    int ch = freeChannel();
    if (ch < 0) {
        log("audio: every channel is busy, dropping " + clip.name);
        return kNoVoice;
    }
    uint32_t& generation = generations_[size_t(ch)];
    generation = nextGeneration(generation);
    // A channel keeps its last sound's volume, so this is set before the new one starts.
    Mix_Volume(ch, mixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        log("audio: cannot play " + clip.name + ": " + Mix_GetError());
        return kNoVoice;
    }
    return (generation << kChannelBits) | uint32_t(ch);
}

int SdlAudioDevice::channelOf(Voice voice) const {
    if (voice == kNoVoice) return -1;
    uint32_t ch = voice & kChannelMask;
    // Handle 259 is channel 3, generation 1; once channel 3 starts another sound its generation is
    // 2 and the handle gives -1. Music handles carry 255, past the end of a vector of at most 255
    // entries.
    if (ch >= generations_.size() || generations_[ch] != voice >> kChannelBits) return -1;
    return Mix_Playing(int(ch)) ? int(ch) : -1;
}

void SdlAudioDevice::setVolume(Voice voice, float volume) {
    if (isMusic(voice)) Mix_VolumeMusic(mixVolume(volume));
    int ch = channelOf(voice);
    if (ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlAudioDevice::stop(Voice voice) {
    if (isMusic(voice)) Mix_HaltMusic();
    int ch = channelOf(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
}

bool SdlAudioDevice::isPlaying(Voice voice) const {
    return isMusic(voice) || channelOf(voice) >= 0;
}

}  // namespace eng
