/*
 * Tracks the mouse buttons from window messages and offers two views of them. CMouse hooks the
 * window for its lifetime and answers from the live state. CMouseEx answers from a snapshot:
 * TakeSnapshot moves the last button states to the old ones and reads new ones, and the push and
 * pull queries compare the two, so their answers change with each snapshot rather than with each
 * message.
 */
#include "frame/mouse.h"

#include "frame/app_base.h"
#include "platform/events.h"
#include "platform/mouse.h"

// ---- CMouse ----

CMouse::CMouse() { HookWindow(this); }

CMouse::~CMouse() { UnhookWindow(this); }

int32_t CMouse::WndProc(WindowHandle, uint32_t msg, MsgParam wparam, MsgParam) {
    switch (msg) {
        // A move message carries the held buttons, so it also corrects a state whose down or up
        // message was missed.
        case platform::kMsgMouseMove:
            m_bLB = (wparam & platform::kButtonLeft) ? 1 : 0;
            m_bRB = (wparam & platform::kButtonRight) ? 1 : 0;
            break;
        case platform::kMsgLButtonDown: m_bLB = 1; break;
        case platform::kMsgLButtonUp: m_bLB = 0; break;
        case platform::kMsgRButtonDown: m_bRB = 1; break;
        case platform::kMsgRButtonUp: m_bRB = 0; break;
        default: break;
    }
    m_sampledL.Note(m_bLB != 0);
    m_sampledR.Note(m_bRB != 0);
    return 0;
}

int CMouse::GetXY(int& x, int& y) {
    platform::GetMousePosition(GetHWnd(), x, y);
    return 0;
}

bool CMouse::IsRButton() { return m_bRB != 0; }

bool CMouse::IsLButton() { return m_bLB != 0; }

int CMouse::GetInfo(int& x, int& y, int& buttons) {
    // Named with its class so that the live position is read for CMouseEx too, whose own GetXY
    // returns the snapshot.
    CMouse::GetXY(x, y);
    buttons = (m_bRB ? 1 : 0) | (m_bLB ? 2 : 0);
    return 0;
}

// Each call uses up the push: the old states are updated here, so a second call with the button
// still held gives false.
void CMouse::GetPushButton(bool& left, bool& right) {
    left = m_bLB && !m_bLBOld;
    right = m_bRB && !m_bRBOld;
    m_bLBOld = m_bLB;
    m_bRBOld = m_bRB;
}

bool CMouse::ResetButton() {
    m_bRBOld = 0;
    m_bLBOld = 0;
    return false;
}

int CMouse::SetXY(int x, int y) {
    platform::SetMousePosition(GetHWnd(), x, y);
    return 0;
}

// ---- CMouseEx ----

CMouseEx::CMouseEx() = default;

CMouseEx::~CMouseEx() = default;

int CMouseEx::TakeSnapshot() {
    // Guard time counts snapshots: from 3, the IsPush and IsPull queries stay false for two
    // snapshots and work again at the third.
    if (m_nGuardTime > 0) --m_nGuardTime;
    // Must come before the new states are stored, or no change would ever be seen.
    m_bRBOld = m_bRBS;
    m_bLBOld = m_bLBS;
    int x = 0, y = 0, buttons = 0;
    CMouse::GetInfo(x, y, buttons);
    buttons = (m_sampledR.Sample((buttons & 1) != 0) ? 1 : 0) | (m_sampledL.Sample((buttons & 2) != 0) ? 2 : 0);
    m_nX = x;
    m_nY = y;
    m_nButton = buttons;
    m_bRBS = (buttons & 1) ? 1 : 0;
    m_bLBS = (buttons & 2) ? 1 : 0;
    return 0;
}

int CMouseEx::GetXY(int& x, int& y) {
    x = m_nX;
    y = m_nY;
    return 0;
}

int CMouseEx::SetXY(int x, int y) {
    // Updates the snapshot as well, so GetXY gives the new position before the next TakeSnapshot.
    m_nX = x;
    m_nY = y;
    return CMouse::SetXY(x, y);
}

bool CMouseEx::IsRButton() { return m_bRBS != 0; }

bool CMouseEx::IsLButton() { return m_bLBS != 0; }

int CMouseEx::GetInfo(int& x, int& y, int& buttons) {
    x = m_nX;
    y = m_nY;
    buttons = m_nButton;
    return 0;
}

bool CMouseEx::IsPushRButton() { return m_bRBS && !m_bRBOld && m_nGuardTime == 0; }

bool CMouseEx::IsPushLButton() { return m_bLBS && !m_bLBOld && m_nGuardTime == 0; }

bool CMouseEx::IsPullRButton() { return !m_bRBS && m_bRBOld && m_nGuardTime == 0; }

bool CMouseEx::IsPullLButton() { return !m_bLBS && m_bLBOld && m_nGuardTime == 0; }

// Leaves the old states alone, so repeated calls between snapshots agree; guard time is not
// consulted.
void CMouseEx::GetPushButton(bool& left, bool& right) {
    left = m_bLBS && !m_bLBOld;
    right = m_bRBS && !m_bRBOld;
}

int CMouseEx::GetPullButton(bool& left, bool& right) {
    left = !m_bLBS && m_bLBOld;
    right = !m_bRBS && m_bRBOld;
    // The result covers the left button only; the right one is reported through its reference.
    return left ? 1 : 0;
}

bool CMouseEx::ResetButton() {
    m_bRBS = 0;
    m_bLBS = 0;
    m_bRBOld = 0;
    m_bLBOld = 0;
    return false;
}

bool CMouseEx::IsGuardTime() { return m_nGuardTime != 0; }
