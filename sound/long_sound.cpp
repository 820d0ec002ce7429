/*
 * Plays long audio by streaming: a source supplies PCM, a writer copies it into a looping ring
 * voice, and a worker thread drives both. Opening creates the source and plays at once; playing
 * stops the former worker, builds a new ring and starts a worker that prefills, then refills as
 * the cursors move. Stopping keeps ring and source, so resuming needs only a new worker. Ring and
 * source are replaced only after the worker has been stopped, because it uses them without a lock.
 */
#include "sound/long_sound.h"

#include "platform/audio.h"
#include "platform/clock.h"
#include "sound/direct_sound.h"
#include "sound/sound_log.h"

namespace peluLib {

// ---- CPulseEvent ----

void CPulseEvent::Pulse() {
    std::lock_guard<std::mutex> g(lock_);
    if (!waiting_) return;
    waiting_ = false;
    pulsed_ = true;
    cv_.notify_all();
}

void CPulseEvent::Wait(const std::atomic<bool>& valid) {
    std::unique_lock<std::mutex> g(lock_);
    // Tested under the lock so that a stop is not missed: Stop invalidates first and pulses
    // second, so either the flag is already false here, or the pulse finds waiting_ set and wakes
    // the thread.
    if (!valid) return;
    waiting_ = true;
    pulsed_ = false;
    cv_.wait(g, [&] { return pulsed_ || !valid; });
    waiting_ = false;
}

bool CPulseEvent::IsWaiting() {
    std::lock_guard<std::mutex> g(lock_);
    return waiting_;
}

// ---- zkStreamSoundHelper ----

zkStreamSoundHelper::zkStreamSoundHelper(CDirectSound* device, IzkPCMstream* source)
    : device_(device), source_(source) {
    CDirectSoundHolder::AddUser();
}

zkStreamSoundHelper::~zkStreamSoundHelper() {
    // The ring is shared with zkLongSound, so dropping this reference may not end it; it is
    // stopped outright first.
    if (buffer_) buffer_->Stop();
    buffer_.reset();
    CDirectSoundHolder::RemoveUser();
}

int zkStreamSoundHelper::Reset() {
    carry_ = 0;
    write_offset_ = 0;
    size_ = 0;
    return 1;
}

std::shared_ptr<platform::AudioVoice> zkStreamSoundHelper::CreateBuffer(int seconds) {
    seconds_ = seconds;
    size_ = source_ ? source_->secondsToBytes(seconds) : 0;
    const SWaveFormat* f = source_ ? source_->getFormat() : nullptr;
    using V = platform::AudioVoice;
    if (f != nullptr) {
        platform::AudioFormat af{f->channels, f->bits_per_sample, int(f->samples_per_sec)};
        buffer_ = V::Create(V::kRing, af, size_, V::kCtrlVolume | V::kCtrlNotify);
    }
    if (!buffer_) {
        SoundErrorLog("CLongSound::openのCreateSoundBuffer()で失敗！");
        return nullptr;
    }
    size_ = uint32_t(buffer_->Size());
    return buffer_;
}

int zkStreamSoundHelper::Write(uint32_t n) {
    if (!buffer_ || size_ == 0) return -1;
    uint32_t a = n + carry_;
    carry_ = 0;
    const uint32_t wo = write_offset_;
    // Example: size 1,000, offset 900, n 200: 100 bytes fill the ring to its end, 100 become the
    // carry and the offset returns to 0; a next call with n 50 asks the source for 150.
    if (wo + uint64_t(a) > size_) {
        carry_ = a - (size_ - wo);
        a = size_ - wo;
    }
    if (scratch_.size() < a) scratch_.resize(a);
    uint32_t got = a ? source_->Read(scratch_.data(), a) : 0;
    got = std::min(got, a);
    if (!buffer_->Write(wo, scratch_.data(), got)) {
        // A lost ring: every sound is restored, then the write is tried once more.
        if (CDirectSound* ds = CDirectSoundHolder::Get()) ds->RestoreAll();
        buffer_->Restore();
        if (!buffer_->Write(wo, scratch_.data(), got)) {
            buffer_->Stop();
            return -1;
        }
    }
    write_offset_ = (wo + got) % size_;
    if (got < a) carry_ += a - got;
    return int(got);
}

bool zkStreamSoundHelper::SetPosition(uint32_t bytes) {
    carry_ = 0;
    write_offset_ = 0;
    return source_ && source_->setPosition(bytes);
}

// ---- zkLongSound ----

zkLongSound::zkLongSound() : event_(std::make_shared<CPulseEvent>()) {
    // Counted before Get, as the device exists only while it has a user; the destructor gives the
    // count back last.
    CDirectSoundHolder::AddUser();
    device_ = CDirectSoundHolder::Get();
}

zkLongSound::~zkLongSound() {
    zkLongSound::Stop();  // this class's: a destructor dispatches no further
    StopAndWait();
    Drop();
    CDirectSoundHolder::RemoveUser();
}

void zkLongSound::Drop() {
    buffer_.reset();
    offsets_.clear();
    delete source_;
    source_ = nullptr;
    delete writer_;
    writer_ = nullptr;
}

int zkLongSound::OpenSource(const std::string& file) {
    if (file.empty()) return 2;
    source_ = CreatePCMSource(file);
    if (source_ == nullptr) return 3;
    source_->setLoop(loop_);
    length_ = source_->getLength();
    if (length_ == 0) length_ = -2;
    written_ = 0;
    ready_ = true;
    return 0;
}

bool zkLongSound::Open(const std::string& file, bool loop) {
    // Must come before ready_ is cleared: Stop does nothing without it, and Drop would delete the
    // source under a running worker.
    Stop();
    Drop();
    ready_ = false;
    resumable_ = false;
    loop_ = loop;
    if (OpenSource(file) != 0) return false;
    Play();
    return true;
}

bool zkLongSound::Play() {
    if (!ready_ || source_ == nullptr) return false;
    // A new ring is made here, while no worker runs (a waiting one is woken to end); the
    // worker fills it.
    Stop();
    resumable_ = false;
    if (PrepareBuffer() != 0) {
        ready_ = false;
        return false;
    }
    return StartWorker();
}

bool zkLongSound::StartWorker() {
    // Cleared before the thread starts, or a true left by an earlier run would end the wait below
    // too soon.
    started_ = false;
    if (StartThread() != 0) return false;
    // The ring is filled and playing (or the worker has ended) before the caller goes on.
    while (!started_ && IsRunning()) platform::SleepMs(1);
    return true;
}

bool zkLongSound::Stop() {
    if (!ready_) return false;
    if (IsRunning()) {
        Invalidate();
        event_->Pulse();
    }
    StopAndWait();
    return true;
}

bool zkLongSound::Resume() {
    // resumable_ stays true until ThreadProc has read it, which tells the worker to play the kept
    // ring without a prefill.
    if (!ready_ || source_ == nullptr || !resumable_) return false;
    return StartWorker();
}

bool zkLongSound::Queued(uint32_t& q) {
    if (!buffer_ || !writer_) return false;
    const uint32_t size = writer_->GetSize();
    const uint32_t p = uint32_t(buffer_->GetPlayCursor());
    const uint32_t w = writer_->GetWritePos();
    // Size 1,000: play cursor 300 and writer 800 give 500; 800 and 300 give 1,000 - 800 + 300 =
    // 500. Equal cursors may mean full or empty: they count as full while the worker is stopped,
    // otherwise there is no answer.
    if (p < w) {
        q = w - p;
    } else if (w < p) {
        q = size - p + w;
    } else {
        if (!resumable_) return false;
        q = size;
    }
    return true;
}

int zkLongSound::GetPosition() {
    if (!buffer_ || !source_) return -1;
    uint32_t q = 0;
    if (!Queued(q)) return -1;
    const SWaveFormat* f = source_->getFormat();
    if (f == nullptr || f->avg_bytes_per_sec == 0) return -1;
    // Source at 10,000 ms with 352,800 bytes queued at 176,400 a second gives 8,000 ms. Just after
    // a loop, 500 ms less 2,000 ms queued is -1,500, which in a 60,000 ms piece becomes 58,500;
    // len is added because % keeps the minus sign.
    int64_t pos = source_->getPositionMs() - int64_t(q) * 1000 / f->avg_bytes_per_sec;
    // A looping source has started again while its end is still queued: the place is taken
    // within the piece's length.
    const int64_t len = source_->getLengthMs();
    if (loop_ && len > 0) pos = ((pos % len) + len) % len;
    return int(pos);
}

bool zkLongSound::IsPlaying() { return GetPosition() >= 0 && !resumable_; }

int zkLongSound::GetFrequency() { return buffer_ ? buffer_->GetFrequency() : -1; }

int zkLongSound::SetFrequency(int hz) {
    if (!buffer_) return 1;
    return buffer_->SetFrequency(hz) ? 0 : 2;
}

int zkLongSound::GetLength() { return source_ ? source_->getLengthMs() : 0; }

int zkLongSound::SetPosition(int ms) {
    if (!source_ || !buffer_ || !writer_) return 0;
    if (IsRunning()) Stop();
    uint32_t bytes = source_->msToBytes(ms);
    // Play cursor, last_cursor_ and the writer's offset return to 0 together, since Refill
    // compares them. The ring is filled here, and resumable_ keeps the worker from filling it
    // again; a stopped sound starts playing too.
    buffer_->SetPlayCursor(0);
    last_cursor_ = 0;
    writer_->SetPosition(bytes);
    Prefill(false);
    resumable_ = true;
    Resume();
    return 0;
}

int zkLongSound::GetVolume() { return buffer_ ? buffer_->GetVolume() : 1; }

int zkLongSound::SetVolume(int volume) {
    if (!buffer_) return 1;
    return buffer_->SetVolume(volume) ? 0 : 2;
}

uint32_t zkLongSound::GetPlayedBytes() {
    uint32_t q = 0;
    if (!Queued(q)) return 0;
    int64_t played = written_ - int64_t(q);
    // written_ grows across loops, so the result is taken within the length: 2,300,000 written,
    // 500,000 queued and length 1,000,000 give 800,000.
    if (length_ > 0) played = ((played % length_) + length_) % length_;
    return played < 0 ? 0 : uint32_t(played);
}

const SWaveFormat* zkLongSound::GetFormat() { return source_ ? source_->getFormat() : nullptr; }

uint32_t zkLongSound::GetRingSize() { return writer_ ? writer_->GetSize() : 0; }

int zkLongSound::PrepareBuffer() {
    buffer_.reset();
    delete writer_;
    writer_ = static_cast<zkStreamSoundHelper*>(CreateStreamSoundHelper(device_, source_));
    if (writer_ == nullptr) return 1;
    buffer_ = writer_->CreateBuffer(segments_);
    if (!buffer_) return 2;
    const size_t size = writer_->GetSize();
    offsets_.clear();
    for (int i = 0; i < segments_; ++i) offsets_.push_back(size_t(i + 1) * size / size_t(segments_));
    // The last offset would equal the size, one past the ring's last byte. For 705,600 bytes the
    // four are 176,400, 352,800, 529,200 and 705,599.
    offsets_.back() = size - 1;
    std::weak_ptr<CPulseEvent> ev = event_;
    auto pulse = [ev] {
        if (auto e = ev.lock()) e->Pulse();
    };
    // A refusal is no failure: the worker then polls, paced by the sleep in Refill.
    if (!buffer_->SetNotifications(offsets_, pulse, pulse)) {
        SoundErrorLog("SLongSound::open IdirectSoundNotify Setに失敗");
        notifying_ = false;
    } else {
        notifying_ = true;
    }
    return 0;
}

void zkLongSound::Prefill(bool from_start) {
    if (from_start) {
        // A new ring is filled from the source's current place.
        buffer_->SetPlayCursor(0);
        last_cursor_ = 0;
        writer_->ClearRing();
    }
    const uint32_t size = writer_->GetSize();
    // Seven eighths, 617,400 of 705,600: a full ring would put the writer on the play cursor at 0,
    // which Queued could not tell from an empty one.
    const uint32_t k = size / 8 * 7;
    int got = writer_->Write(k);
    if (got > 0) written_ += got;
    if (got >= 0 && uint32_t(got) != k) {
        // n 0 asks for the carry alone, the part by which the first write came short.
        int more = writer_->Write(0);
        if (more > 0) written_ += more;
    }
}

int zkLongSound::Refill() {
    const uint32_t size = writer_->GetSize();
    const uint32_t p = uint32_t(buffer_->GetPlayCursor());
    const uint32_t wc = uint32_t(buffer_->GetWriteCursor());
    if (wc == last_cursor_) {
        ++polls_;
        platform::SleepMs(50);
        return 0;
    }
    // The room to fill is how far the write cursor moved: from 900 to 100 in a ring of 1,000 is
    // 200. With the writer at 300 and the play cursor ahead at 400, n is then cut to 100.
    uint32_t n = wc > last_cursor_ ? wc - last_cursor_ : size + wc - last_cursor_;
    const uint32_t wo = writer_->GetWritePos();
    if (p > wo && wo + n > p) n = p - wo;
    last_cursor_ = wc;
    int got = writer_->Write(n);
    if (got < 0) return 2;
    written_ += got;
    if (got == 0 && !loop_) return 1;
    return 0;
}

int zkLongSound::ThreadProc() {
    if (!ready_) return 0;
    if (!buffer_ || !writer_) return 0;
    if (!resumable_) Prefill(true);
    resumable_ = false;
    draining_ = false;
    buffer_->Play(true);
    started_ = true;
    int end = 0;
    while (IsValid()) {
        end = Refill();
        if (end != 0) break;
        if (notifying_) event_->Wait(valid_);
    }
    if (end == 1) {
        // The source has ended: what is queued plays out, then the ring stops.
        // The stop is set before the drain is told, so no render passes the end unstopped.
        buffer_->StopAt(writer_->GetWritePos());
        draining_ = true;
        while (IsValid() && buffer_->IsPlaying()) platform::SleepMs(10);
    }
    buffer_->Stop();
    draining_ = false;
    resumable_ = true;
    return 0;
}

bool zkLongSound::WaitIdle(int timeout_ms) {
    const uint32_t polls = polls_;
    for (int t = 0; t < timeout_ms; ++t) {
        if (!IsRunning() || draining_) return true;
        // Two polls, as the first may belong to a pass begun before the call; the second shows a
        // later pass with nothing to write.
        if (notifying_ ? event_->IsWaiting() : polls_ >= polls + 2) return true;
        platform::SleepMs(1);
    }
    return false;
}

IzkLongSound* CreateLongSound() { return new zkLongSound; }

IzkStreamSoundHelper* CreateStreamSoundHelper(CDirectSound* device, IzkPCMstream* source) {
    // PrepareBuffer casts the result to zkStreamSoundHelper without a check, so this must create
    // that class or one derived from it. The caller owns it.
    return new zkStreamSoundHelper(device, source);
}

}  // namespace peluLib
