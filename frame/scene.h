#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

#include "frame/smart_ptr.h"

class CPlaneBase;
class CSceneControl;

// One screen of the program: draws a frame at a time and handles its input in OnDraw.
class CScene {
public:
    virtual ~CScene() = default;

    // Draws the frame on the target plane and handles input; the result is not used by the control.
    virtual int OnDraw(CPlaneBase* plane) = 0;
    // Called once after creation; the control pointer is already set.
    virtual void OnInit() {}
    // Called when a scene called from this one has returned, with that scene's number.
    virtual void OnReturn(int sceneNo) { (void)sceneNo; }
    virtual bool IsNoTransition() { return noTransition_; }
    // The owning control's parameter area (256 words).
    virtual int32_t* GetSceneParam();

    void ReturnScene();
    void ExitScene();

    CSceneControl* GetSceneControl() const { return control_; }
    void SetSceneControl(CSceneControl* control) { control_ = control; }
    void SetNoTransition(bool on) { noTransition_ = on; }

private:
    CSceneControl* control_ = nullptr;
    bool noTransition_ = false;
};

// Creates scenes by number; null for a number it does not know.
class CSceneFactory {
public:
    virtual ~CSceneFactory() = default;
    virtual CScene* CreateScene(int sceneNo) = 0;
};

// A stacked scene: the object (null when only the number is kept) and its number (-1 = none).
struct CSceneEntry {
    smart_ptr<CScene> scene;
    int no = -1;
};

// Runs one stack of scenes. Requests are recorded and carried out by OnDraw; one made while
// OnDraw runs is carried out within that same call, so the new scene draws in the same frame.
class CSceneControl {
public:
    static constexpr int kParamWords = 256;
    // Requests carried out within one OnDraw before the rest are dropped (and logged once).
    static constexpr int kMaxRequestRounds = 1000;
    enum Request { kNone = 0, kJump = 1, kCall = 2, kCallFast = 3, kReturn = 4, kExit = 5 };

    explicit CSceneControl(const smart_ptr<CSceneFactory>& factory);
    virtual ~CSceneControl();

    CSceneControl(const CSceneControl&) = delete;
    CSceneControl& operator=(const CSceneControl&) = delete;

    void SetSceneFactory(const smart_ptr<CSceneFactory>& factory) { factory_ = factory; }
    smart_ptr<CSceneFactory> GetSceneFactory() const { return factory_; }

    virtual void JumpScene(int sceneNo);
    virtual void CallScene(int sceneNo);
    virtual void CallSceneFast(int sceneNo);
    virtual void ReturnScene();
    virtual void ExitScene();
    // Pushes an entry with only a number on top of the stack, at once.
    virtual void PushScene(int sceneNo);
    // Carries out pending requests and draws; 1 when an exit request ended the run, else 0.
    virtual int OnDraw(CPlaneBase* plane);
    virtual bool IsEmpty() const;
    // Neither a scene nor a pending request: a nested control asked to show a scene is not idle
    // until that scene has run and left.
    bool IsIdle() const { return IsEmpty() && request_ == kNone; }
    virtual bool IsNoTransition();
    virtual int GetSceneNo() const;
    virtual smart_ptr<CScene> GetScene() const;
    // Makes a new scene of that number the current scene (-1 does nothing).
    virtual void CreateScene(int sceneNo);

    int32_t* GetSceneParam() { return param_; }
    int GetRequest() const { return request_; }
    int GetRequestedSceneNo() const { return requestedNo_; }
    size_t GetStackSize() const { return stack_.size(); }

private:
    smart_ptr<CSceneFactory> factory_;
    int request_ = kNone;
    int requestedNo_ = -1;
    CSceneEntry current_;
    std::deque<CSceneEntry> stack_;
    int32_t param_[kParamWords] = {};
    bool chainStopped_ = false;
};
