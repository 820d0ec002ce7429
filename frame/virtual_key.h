#pragma once
#include <vector>

#include "frame/key_base.h"

// Numbered virtual keys over several devices: each virtual key is a list of (device, code) pairs,
// reported as the OR over its pairs.
class CVirtualKey {
public:
    static constexpr int kDeviceMax = 16;
    static constexpr int kVKeyMax = 88;

    CVirtualKey();
    virtual ~CVirtualKey();

    void ClearDevices();
    void AddDevice(CKeyBase* device);
    CKeyBase* GetDevice(int i);

    // Once per frame: ends a suspension, then updates every device in order.
    void PollDevices();

    void ClearKeys();
    void MapKey(int vkey, int device, int code);

    bool IsVKeyPress(int vkey);
    bool IsVKeyPush(int vkey);

    // Suspends every report until the next PollDevices.
    void ResetKey();

private:
    struct Pair {
        int device;
        int code;
    };

    int m_nDevice = 0;
    CKeyBase* m_pDevice[kDeviceMax] = {};
    std::vector<Pair> m_vKeys[kVKeyMax];
    bool m_bReset = false;
};
