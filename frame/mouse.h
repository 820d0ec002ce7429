#pragma once
#include <cstdint>

#include "frame/win_hook.h"
#include "platform/sampled_button.h"

// The live mouse: both buttons kept from the window's mouse messages (a hook that never handles
// them), the position read on request. Buttons word: right = 1, left = 2.
class CMouse : public CWinHook {
public:
    CMouse();
    ~CMouse() override;

    int32_t WndProc(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam) override;
    virtual int GetXY(int& x, int& y);
    virtual bool IsRButton();
    virtual bool IsLButton();
    virtual int GetInfo(int& x, int& y, int& buttons);
    // Each is true when the button is down now and was up at the previous call.
    virtual void GetPushButton(bool& left, bool& right);
    virtual bool ResetButton();
    virtual int SetXY(int x, int y);

protected:
    uint8_t m_bRB = 0;
    uint8_t m_bLB = 0;
    uint8_t m_bRBOld = 0;
    uint8_t m_bLBOld = 0;
    // The buttons' changes since the last snapshot, for CMouseEx::TakeSnapshot.
    platform::SampledButton m_sampledR;
    platform::SampledButton m_sampledL;
};

// The mouse as one snapshot per frame: every query reads the snapshot taken by TakeSnapshot.
// Push and pull edges compare it with the snapshot before; the guard count silences them. A
// snapshot moves each button on by at most one change of the messages, so a click pressed and
// released between two snapshots (a short tap) shows down in the first and up in the next.
class CMouseEx : public CMouse {
public:
    CMouseEx();
    ~CMouseEx() override;

    int GetXY(int& x, int& y) override;
    bool IsRButton() override;
    bool IsLButton() override;
    int GetInfo(int& x, int& y, int& buttons) override;
    // The push edges of this snapshot without the guard; changes nothing.
    void GetPushButton(bool& left, bool& right) override;
    // Clears the snapshot and previous buttons (the buttons word stays).
    bool ResetButton() override;
    int SetXY(int x, int y) override;

    virtual bool IsPushRButton();
    virtual bool IsPushLButton();
    // The release edges without the guard; returns the left one.
    virtual int GetPullButton(bool& left, bool& right);
    virtual bool IsPullRButton();
    virtual bool IsPullLButton();
    // Once per frame, before the scenes run.
    virtual int TakeSnapshot();
    virtual bool IsGuardTime();

    void SetGuardTime(int n) { m_nGuardTime = n; }

protected:
    uint8_t m_bRBS = 0;
    uint8_t m_bLBS = 0;
    int32_t m_nButton = 0;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_nGuardTime = 2;
};
