// What the program and the sound module (sound_player.cpp) agree on.
#pragma once

// Plays the sound file at `url` (UTF-8, "qrc:/..." or "file:/...") at a
// volume from 0.0 to 1.0.
extern "C" {
using VazoPlaySound = void (*)(const char* url, float volume);
}
inline constexpr const char* kVazoPlaySoundSymbol = "vazo_play_sound";
inline constexpr const char* kVazoSoundModuleFile = "libvazo_sound.so";
