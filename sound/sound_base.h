#pragma once
// The interface of every playable sound. Positions and lengths are milliseconds; volumes are
// attenuations in hundredths of a decibel (0 loudest, -10000 silent).

class CSoundBase {
public:
    virtual ~CSoundBase() = default;
    virtual int Load(const char* name) = 0;
    virtual int Release() = 0;
    virtual int Play() = 0;
    virtual int Resume() = 0;
    virtual int Stop() = 0;
    virtual int Pause() = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsLoop() = 0;
    virtual int SetLoop(bool loop) = 0;
    virtual int GetPos() = 0;
    virtual int SetPos(int ms) = 0;
    virtual int GetLength() = 0;
    virtual int SetVolume(int volume) = 0;
    virtual int GetVolume() = 0;

    // -1 for a negative time (nothing written); else hours (not limited to 24), minutes,
    // seconds and milliseconds, and 0.
    static int MsToTime(int ms, int* hours, int* minutes, int* seconds, int* millis);
    // -1 when a part is negative (nothing written); else the joined time and 0.
    static int TimeToMs(int* ms, int hours, int minutes, int seconds, int millis);
};
