/*
 * Keeps numbered music in a load cache and plays one piece at a time. A piece is created when
 * first asked for, its kind chosen from the file suffix and the streaming setting. Starting one
 * stops the piece before it, and the number moves between current_ and paused_, which are never
 * both set. Stopping or pausing also ends the fades of the shared fader.
 */
#include "sound/bgm_loader.h"

#include "frame/file.h"
#include "sound/sound.h"

// ---- CStreamSound ----

CStreamSound::CStreamSound(peluLib::IzkLongSound* player) : player_(player) {}

CStreamSound::~CStreamSound() {
    if (owner_) delete player_;
}

int CStreamSound::Load(const char* name) {
    path_ = CFile::MakeFullName(name ? name : "");
    return 0;
}

// Stops playback but keeps the player object, so Play can open the file again. 0 means success
// here, unlike in Play.
int CStreamSound::Release() { return player_ && player_->Stop() ? 0 : 1; }
int CStreamSound::Stop() { return Release(); }
int CStreamSound::Pause() { return Release(); }
// The loop setting is handed over on opening, so SetLoop has to come before Play to take effect.
int CStreamSound::Play() { return player_ && player_->Open(path_, loop_) ? 1 : 0; }
int CStreamSound::Resume() { return player_ && player_->Resume() ? 0 : 1; }
bool CStreamSound::IsPlaying() { return player_ && player_->IsPlaying(); }
int CStreamSound::GetPos() { return player_ ? player_->GetPosition() : -1; }
int CStreamSound::SetPos(int ms) { return player_ ? player_->SetPosition(ms) : -1; }
int CStreamSound::GetLength() { return player_ ? player_->GetLength() : 0; }
int CStreamSound::SetVolume(int volume) { return player_ ? player_->SetVolume(volume) : 1; }
int CStreamSound::GetVolume() { return player_ ? player_->GetVolume() : 1; }

// ---- CBGMLoader ----

CBGMLoader::CBGMLoader(const smart_ptr<CVolumeFader>& fader) : fader_(fader) {
    if (fader_.IsNull()) fader_ = smart_ptr<CVolumeFader>(new CVolumeFader);
}

CBGMLoader::~CBGMLoader() {
    fader_.Release();
    midi_.clear();
    // Virtual calls made from the base destructor would no longer reach this class, so the sounds
    // are dropped here.
    CBGMLoader::InnerReleaseAll();
}

int CBGMLoader::Set(const SLOAD_CACHE* table) {
    int r = CLoadCache::Set(table);
    midi_.assign(size_t(GetCount()), false);
    for (int i = 0; i < GetCount(); ++i) {
        std::string suffix = CFile::GetSuffix(GetName(i));
        // Lower case makes "MID" and "mid" count as the same suffix.
        CFile::ToLower(suffix);
        midi_[size_t(i)] = suffix == "mid";
    }
    // The base class's error takes precedence over the result for an empty table.
    if (r != 0) return r;
    return GetCount() == 0 ? 1 : 0;
}

CSoundBase* CBGMLoader::GetSound(int n) {
    if (!IsValidIndex(n) || size_t(n) >= sounds_.size()) return nullptr;
    if (!sounds_[size_t(n)]) {
        if (IsLoaded(n)) InnerLoad(n);
        else Load(n, -1);
    }
    SetAge(n, 0);
    return sounds_[size_t(n)].get();
}

void CBGMLoader::Start(int n, bool loop) {
    if (disabled_) return;
    CSoundBase* s = GetSound(n);
    if (s == nullptr) return;
    // Set before the test below, so asking for the current piece again changes its loop setting
    // without restarting it.
    s->SetLoop(loop);
    if (n == current_) return;
    // Comes after the lookup: a bad number has already returned and leaves the running music
    // alone.
    Stop();
    current_ = n;
    s->Play();
}

void CBGMLoader::PlayLoop(int n) { Start(n, true); }
void CBGMLoader::PlayOnce(int n) { Start(n, false); }

void CBGMLoader::Stop() {
    if (disabled_) return;
    // Cleared even when nothing is current, so a later Resume cannot bring back a piece paused
    // before this Stop.
    paused_ = -1;
    if (current_ < 0) return;
    if (CSoundBase* s = sounds_[size_t(current_)].get()) s->Stop();
    if (fader_) fader_->StopAll();
    current_ = -1;
}

void CBGMLoader::Pause() {
    if (disabled_ || current_ < 0) return;
    if (CSoundBase* s = sounds_[size_t(current_)].get()) s->Pause();
    if (fader_) fader_->StopAll();
    // Pausing piece 3 turns current 3, paused -1 into current -1, paused 3, and Resume swaps them
    // back. Starting 3 meanwhile plays it anew, as it is no longer current.
    paused_ = current_;
    current_ = -1;
}

void CBGMLoader::Resume() {
    if (disabled_ || paused_ < 0) return;
    current_ = paused_;
    paused_ = -1;
    if (CSoundBase* s = sounds_[size_t(current_)].get()) s->Resume();
}

// Asks without loading, so AgeAll can query every entry without creating sounds.
bool CBGMLoader::IsPlaying(int n) {
    if (!IsLoaded(n) || size_t(n) >= sounds_.size() || !sounds_[size_t(n)]) return false;
    return sounds_[size_t(n)]->IsPlaying();
}

void CBGMLoader::AgeAll() {
    for (int i = 0; i < GetCount(); ++i) {
        if (!IsPlaying(i)) SetAge(i, GetAge(i) + 1);
    }
}

int CBGMLoader::InnerLoad(int i) {
    if (size_t(i) >= sounds_.size()) return 1;
    const bool midi = IsMidi(i);
    CSoundBase* s = nullptr;
    // The order matters: the factory overrides the kinds, and a MIDI entry stays MIDI even when
    // streaming is on.
    if (factory_) {
        s = factory_(i, midi, streaming_);
    } else if (midi) {
        s = new CMIDIOutput;
    } else if (streaming_) {
        s = new CStreamSound(peluLib::CreateLongSound());
    } else {
        s = new CSound;
    }
    sounds_[size_t(i)].reset(s);
    // The result is not looked at: an entry that cannot load stays silent.
    if (s) s->Load(GetName(i));
    return 0;
}

void CBGMLoader::InnerRelease(int i) {
    if (size_t(i) < sounds_.size()) sounds_[size_t(i)].reset();
    // Otherwise a later request for this number would be taken as already playing and start
    // nothing.
    if (i == current_) current_ = -1;
}

void CBGMLoader::OnResize() {
    const size_t n = size_t(GetCount());
    sounds_.resize(n);
    // resize keeps the surviving entries, so they are emptied one by one.
    for (auto& s : sounds_) s.reset();
}

void CBGMLoader::InnerReleaseAll() {
    sounds_.clear();
    if (current_ >= 0) current_ = -1;
    paused_ = -1;
}
