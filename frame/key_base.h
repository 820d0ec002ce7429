#pragma once
#include <cstdint>

// An input device with a 256-entry key state kept in two buffers. Update reads the device into the
// other buffer and makes it current, once per frame; a key is down while its byte is not 0 and is
// pushed in the one poll where it went from 0 to not 0.
class CKeyBase {
public:
    CKeyBase();
    virtual ~CKeyBase();

    virtual int Update() = 0;
    virtual bool KeyDown(int code);
    virtual bool KeyPressed(int code);
    virtual uint8_t* KeyStateBuffer();

protected:
    static bool ValidCode(int code) { return code >= 0 && code < 256; }
    void Flip() { m_nKeyBufNo = 1 - m_nKeyBufNo; }
    uint8_t* Current() { return m_byKeyBuffer[m_nKeyBufNo]; }
    uint8_t* Other() { return m_byKeyBuffer[1 - m_nKeyBufNo]; }
    void ClearBuffers();

    int32_t m_nKeyBufNo = 0;
    uint8_t m_byKeyBuffer[2][256];
};
