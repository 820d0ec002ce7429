/*
 * Loads a whole sound file into one static voice and controls that voice under a lock shared by
 * all sounds. Load first looks among the live sounds for one with the same name and duplicates its
 * voice; otherwise it reads the file, walks it as RIFF and passes MP3 data through CAcm to get PCM
 * before filling a new voice. name_ ties this together: it is set once a voice is ready, lets
 * other sounds share it, and tells Restore what to load again after the voice is lost.
 */
#include "sound/sound.h"

#include <cstring>
#include <mutex>
#include <set>

#include "frame/file.h"
#include "platform/audio.h"
#include "platform/mp3.h"
#include "sound/direct_sound.h"
#include "sound/sound_log.h"

namespace {
// Every live CSound in address order. Re-entrant: a restore loads, and a load looks for a
// sound to share with. Also taken by a streaming worker's restore, which may replace any
// sound's voice: every use of a voice holds it.
std::recursive_mutex& SetLock() {
    // Built on first call, so a CSound constructed during static initialisation already finds the
    // lock.
    static std::recursive_mutex m;
    return m;
}
std::set<CSound*>& Sounds() {
    static std::set<CSound*> s;
    return s;
}
}  // namespace

// ---- CAcm ----

CAcm::~CAcm() { CloseStream(); }

void CAcm::CloseStream() {
    open_ = false;
    pcm_.clear();
    pcm_.shrink_to_fit();
}

// Failures of OpenFormat are folded into 1 here; its finer codes reach only callers that bring
// their own format.
int CAcm::Open(const uint8_t* bytes, size_t count) {
    if (ParseMp3Header(bytes, count, mp3_) != 0) return 1;
    const SMp3Format& m = mp3_.format;
    SWaveFormat src;
    src.tag = m.tag;
    src.channels = m.channels;
    src.samples_per_sec = m.samples_per_sec;
    src.avg_bytes_per_sec = m.avg_bytes_per_sec;
    src.block_align = m.block_align;
    src.cb_size = m.cb_size;
    // The decoder is given the bytes from the first frame's header to the end of the audio.
    return OpenFormat(src, bytes + mp3_.frame, mp3_.end - mp3_.frame) == 0 ? 0 : 1;
}

int CAcm::OpenFormat(const SWaveFormat& source, const uint8_t* data, size_t count) {
    CloseStream();
    if (source.tag != kWaveFormatMpegLayer3) return 1;
    int rate = 0, channels = 0;
    const platform::Mp3DecodeResult r =
        data == nullptr ? platform::kMp3Undecodable
                        : platform::DecodeMp3(data, count, pcm_, rate, channels, kMaxDecodedBytes);
    if (r != platform::kMp3Decoded) {
        pcm_.clear();
        return r == platform::kMp3TooLong ? 3 : 2;
    }
    dest_ = SWaveFormat{};
    dest_.tag = kWaveFormatPcm;
    dest_.channels = uint16_t(channels);
    dest_.samples_per_sec = uint32_t(rate);
    dest_.bits_per_sample = 16;
    dest_.block_align = uint16_t(channels * 2);
    dest_.avg_bytes_per_sec = uint32_t(rate) * dest_.block_align;
    if (pcm_.empty()) return 4;
    open_ = true;
    return 0;
}

int CAcm::ConvertAll(uint8_t* dest) {
    if (!open_) return 1;
    std::memcpy(dest, pcm_.data(), pcm_.size());
    return 0;
}

// ---- CSound ----

CSound::CSound() {
    CDirectSoundHolder::AddUser();
    std::lock_guard<std::recursive_mutex> g(SetLock());
    Sounds().insert(this);
}

CSound::~CSound() {
    {
        // Voice and set entry go together under the lock, so no other thread can share from a
        // half-destroyed sound; the lock is dropped before the holder's user is removed.
        std::lock_guard<std::recursive_mutex> g(SetLock());
        CSound::ReleaseBuffer();  // this class's: a destructor dispatches no further
        Sounds().erase(this);
    }
    CDirectSoundHolder::RemoveUser();
}

int CSound::Load(const char* name) { return Load(std::string(name ? name : "")); }

int CSound::Load(const std::string& name) {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    loop_ = false;
    CDirectSound* ds = CDirectSoundHolder::Get();
    // Without a device the call returns before the release, so a voice already held stays.
    if (ds == nullptr || !ds->HasDevice()) return 1;
    ReleaseBuffer();
    if (name.empty()) return 0;

    for (CSound* other : Sounds()) {
        if (other == this || other->name_ != name) continue;
        // A lost source voice is reloaded before it is duplicated. ReleaseBuffer has already
        // cleared this sound's name, so the nested Load cannot pick it as a source and loop back
        // here; the set itself does not change, which keeps the iteration valid.
        other->Restore();
        std::shared_ptr<platform::AudioVoice> dup = other->buffer_ ? other->buffer_->Duplicate() : nullptr;
        if (!dup) return 1;
        buffer_ = dup;
        name_ = name;
        byte_rate_ = other->byte_rate_;
        length_ = other->length_;
        return 0;
    }

    CFile file;
    if (file.Read(name) != CFile::kReadOk) {
        SoundErrorLog("CSound::Load " + name + "のファイル読み込み時のエラー");
        return 1;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(file.GetMemory());
    const size_t count = file.GetSize();
    if (bytes == nullptr && count != 0) {
        SoundErrorLog("CSound::Load : mmioOpenの失敗");
        return 2;
    }

    CAcm acm;
    SWaveFormat format;
    const uint8_t* data = nullptr;
    size_t size = 0;
    SRiffWave wave;
    int walk = WalkRiffWave(bytes, count, wave);
    // Only a file that is not RIFF WAVE is tried as plain MP3; a WAVE lacking a chunk fails with
    // its own code. wave.data points into the bytes held by file, which must live until the write.
    if (walk == kRiffNotWave) {
        if (acm.Open(bytes, count) != 0) {
            SoundErrorLog("CSound::Load : Waveファイルでない");
            return 3;
        }
        format = *acm.GetDestFormat();
        size = acm.GetDestSize();
    } else if (walk == kRiffNoFmt) {
        SoundErrorLog("CSound::Load : fmtチャンクが指定できない");
        return 4;
    } else if (walk == kRiffNoData) {
        SoundErrorLog("CSound::Load : データチャンクに行けない");
        return 5;
    } else {
        format = wave.format;
        data = wave.data;
        size = wave.data_size;
        if (format.tag != kWaveFormatPcm) {
            if (acm.OpenFormat(format, data, size) != 0) {
                SoundErrorLog("CSound::非対応のWAVE FORMAT");
                return 6;
            }
            // From here format and size describe the decoded PCM while data still points at the
            // MP3 bytes, so the fill below picks its source by acm.IsOpen().
            format = *acm.GetDestFormat();
            size = acm.GetDestSize();
        }
    }

    platform::AudioFormat af{format.channels, format.bits_per_sample, int(format.samples_per_sec)};
    using V = platform::AudioVoice;
    std::shared_ptr<V> voice = V::Create(V::kStatic, af, size, V::kCtrlVolume | V::kCtrlFrequency);
    if (!voice) voice = V::Create(V::kStatic, af, size, V::kCtrlVolume);
    if (!voice) {
        SoundErrorLog("CSound::LoadのCreateSoundBuffer()で失敗！");
        return 7;
    }
    buffer_ = voice;
    const size_t locked = voice->Size();
    if (acm.IsOpen()) {
        std::vector<uint8_t> pcm(acm.GetDestSize());
        if (acm.ConvertAll(pcm.data()) != 0) {
            SoundErrorLog("CSound::Acmでの変換に失敗");
            return 9;
        }
        voice->Write(0, pcm.data(), locked);
    } else if (!voice->Write(0, data, locked)) {
        SoundErrorLog("CSound::LoadのLock()に失敗！");
        return 8;
    }
    byte_rate_ = af.BytesPerSecond();
    name_ = name;
    // 441,000 bytes at 176,400 per second give 2,500 ms; the product is 64-bit because 60 s at
    // that rate times 1,000 exceeds an int.
    length_ = byte_rate_ ? int(int64_t(locked) * 1000 / byte_rate_) : 0;
    return 0;
}

int CSound::Release() { return ReleaseBuffer(); }

int CSound::ReleaseBuffer() {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    if (!buffer_) return 0;
    buffer_->Stop();
    buffer_.reset();
    // An empty name keeps other loads from sharing with a sound that has no voice, and makes a
    // later Restore bring nothing back.
    name_.clear();
    return 0;
}

int CSound::Restore() {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    if (!name_.empty()) {
        if (!buffer_) return 1;
        if (!buffer_->IsLost()) return 0;
        // Copied because ReleaseBuffer clears name_.
        std::string name = name_;
        ReleaseBuffer();
        return Load(name);
    }
    ReleaseBuffer();
    return Load(std::string());
}

int CSound::Play() {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    // A fresh start forgets pending pauses, so a leftover Resume does nothing.
    pause_ = 0;
    if (!buffer_) return 1;
    buffer_->Stop();
    buffer_->SetPlayCursor(0);
    if (!buffer_->Play(loop_)) {
        // A lost buffer: restored, not started.
        return Restore();
    }
    return 0;
}

int CSound::Stop() {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    if (buffer_ && buffer_->IsPlaying()) {
        buffer_->Stop();
        buffer_->SetPlayCursor(0);
    }
    return 0;
}

int CSound::Pause() {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    // Pauses nest: two calls on a playing sound give 1, then 2, and only the second Resume plays
    // again, with the cursor left where it stopped. A silent sound that was not paused keeps 0, so
    // its Resume does nothing.
    if (pause_ > 0) ++pause_;
    if (buffer_ && buffer_->IsPlaying()) {
        pause_ = 1;
        buffer_->Stop();
    }
    return 0;
}

int CSound::Resume() {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    if (pause_ == 0 || !buffer_) return 0;
    if (--pause_ == 0) return buffer_->Play(loop_) ? 0 : 1;
    return 0;
}

bool CSound::IsPlaying() {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    return buffer_ && buffer_->IsPlaying();
}

std::shared_ptr<platform::AudioVoice> CSound::GetVoice() const {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    // The shared pointer keeps the voice alive after a release or reload, but the lock ends with
    // this call.
    return buffer_;
}

bool CSound::IsLoop() {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    return loop_;
}

int CSound::SetLoop(bool loop) {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    loop_ = loop;
    return 0;
}

int CSound::GetLength() {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    return length_;
}

int CSound::GetPos() {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    if (!buffer_ || byte_rate_ == 0) return -1;
    return int(int64_t(buffer_->GetPlayCursor()) * 1000 / byte_rate_);
}

int CSound::SetPos(int ms) {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    if (!buffer_ || byte_rate_ == 0) return -1;
    if (ms < 0) return 2;
    int64_t bytes = int64_t(ms) * byte_rate_ / 1000;
    // Whole sample frames only.
    const int align = buffer_->Format().BlockAlign();
    // 3 ms at 176,400 bytes per second is 529 bytes, cut to 528 for 4-byte frames.
    bytes -= bytes % align;
    // The end itself is no position: at or past it the cursor stays and 2 is returned.
    if (bytes >= int64_t(buffer_->Size())) return 2;
    buffer_->SetPlayCursor(size_t(bytes));
    return 0;
}

int CSound::SetVolume(int volume) {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    if (!buffer_) return 1;
    return buffer_->SetVolume(volume) ? 0 : 2;
}

int CSound::GetVolume() {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    if (!buffer_) return 1;
    return buffer_->GetVolume();
}

int CSound::GetFrequency() {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    if (!buffer_) return -1;
    return buffer_->GetFrequency();
}

int CSound::SetFrequency(int hz) {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    if (!buffer_) return 1;
    return buffer_->SetFrequency(hz) ? 0 : 2;
}

int CSound::ReleaseAll() {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    // Sounds stay in the set with cleared names, so RestoreAll does not bring them back.
    for (CSound* s : Sounds()) s->ReleaseBuffer();
    return 0;
}

int CSound::RestoreAll() {
    std::lock_guard<std::recursive_mutex> g(SetLock());
    // When two sounds of one name are both lost, restoring the first reloads the second from the
    // file and duplicates it, so the second's own turn finds nothing to do.
    for (CSound* s : Sounds()) s->Restore();
    return 0;
}
