/*
 * Answers key queries from two 256-byte snapshots, comparing them to find fresh presses.
 */
#include "frame/key_base.h"

#include <cstring>

CKeyBase::CKeyBase() { ClearBuffers(); }

CKeyBase::~CKeyBase() = default;

void CKeyBase::ClearBuffers() { std::memset(m_byKeyBuffer, 0, sizeof(m_byKeyBuffer)); }

bool CKeyBase::KeyDown(int code) {
    // Codes outside 0-255 would index past the buffer, so they read as up.
    if (!ValidCode(code)) return false;
    return Current()[code] != 0;
}

bool CKeyBase::KeyPressed(int code) {
    if (!ValidCode(code)) return false;
    return Current()[code] != 0 && Other()[code] == 0;
}

uint8_t* CKeyBase::KeyStateBuffer() { return Current(); }
