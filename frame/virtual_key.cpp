/*
 * Resolves each virtual key through its pairs to a device slot and asks that device for its state.
 * Slots are numbered in the order of AddDevice, and mappings store the number, not the pointer.
 * After ClearDevices the old mappings therefore apply to whatever devices are added next.
 */
#include "frame/virtual_key.h"

CVirtualKey::CVirtualKey() = default;

CVirtualKey::~CVirtualKey() = default;

void CVirtualKey::ClearDevices() { m_nDevice = 0; }

void CVirtualKey::AddDevice(CKeyBase* device) {
    // A device beyond the sixteenth is dropped without notice.
    if (m_nDevice >= kDeviceMax) return;
    m_pDevice[m_nDevice++] = device;
}

CKeyBase* CVirtualKey::GetDevice(int i) {
    // A pair may name a slot not yet filled; the null result makes the queries skip it.
    if (i < 0 || i >= m_nDevice) return nullptr;
    return m_pDevice[i];
}

void CVirtualKey::PollDevices() {
    m_bReset = false;
    for (int i = 0; i < m_nDevice; ++i) {
        if (m_pDevice[i] != nullptr) m_pDevice[i]->Update();
    }
}

void CVirtualKey::ClearKeys() {
    for (auto& keys : m_vKeys) keys.clear();
}

void CVirtualKey::MapKey(int vkey, int device, int code) {
    if (vkey < 0 || vkey >= kVKeyMax) return;
    m_vKeys[vkey].push_back(Pair{device, code});
}

bool CVirtualKey::IsVKeyPress(int vkey) {
    // After ResetKey every key reads as up, even one physically held, until PollDevices clears the
    // flag.
    if (m_bReset || vkey < 0 || vkey >= kVKeyMax) return false;
    for (const Pair& p : m_vKeys[vkey]) {
        CKeyBase* dev = GetDevice(p.device);
        if (dev != nullptr && dev->KeyDown(p.code)) return true;
    }
    return false;
}

bool CVirtualKey::IsVKeyPush(int vkey) {
    if (m_bReset || vkey < 0 || vkey >= kVKeyMax) return false;
    for (const Pair& p : m_vKeys[vkey]) {
        CKeyBase* dev = GetDevice(p.device);
        if (dev != nullptr && dev->KeyPressed(p.code)) return true;
    }
    return false;
}

void CVirtualKey::ResetKey() { m_bReset = true; }
