#pragma once
// The clickable GUI part and its listeners. A press begins on the button under the pointer at the
// press; the click comes at the release over the button.
#include "frame/counter.h"
#include "graphics/plane_loader.h"
#include "graphics/plane_transiter.h"
#include "text/gui_parts.h"

class CGUIButtonEventListener {
public:
    virtual void ResetEvent() {}
    virtual void OnRButtonClick() {}
    virtual void OnLButtonClick() {}
    virtual void OnRButtonDown() {}
    virtual void OnLButtonDown() {}
    virtual void OnRButtonUp() {}
    virtual void OnLButtonUp() {}
    // (x, y) relative to the button's position.
    virtual bool IsButton(int /*x*/, int /*y*/) { return true; }
    virtual int OnDraw(CPlaneBase* /*target*/, int /*x*/, int /*y*/, bool /*pushed*/, bool /*hover*/) { return 0; }
    virtual bool IsLClick() { return false; }
    virtual bool IsRClick() { return false; }
    virtual ~CGUIButtonEventListener() = default;
    virtual CPlaneTransiter* GetPlaneTransiter() { return nullptr; }
};

class CGUIButton : public IGUIParts {
public:
    CGUIButton();
    ~CGUIButton() override;

    void GetXY(int* x, int* y) override;
    int OnDraw(CPlaneBase* target) override;
    void Reset() override;

    void SetListener(const smart_ptr<CGUIButtonEventListener>& listener);
    smart_ptr<CGUIButtonEventListener> GetListener() { return listener_; }
    CPlaneTransiter* GetPlaneTransiter();

    bool IsPushed() const { return pushed_; }
    bool IsHover() const { return hover_; }
    void EnableLClick(bool on) { lclick_enabled_ = on; }
    void EnableRClick(bool on) { rclick_enabled_ = on; }

private:
    smart_ptr<CGUIButtonEventListener> listener_;
    bool pushed_ = false;
    int prev_buttons_ = 0;
    bool hover_ = false;
    bool polled_ = false;  // a poll since the last reset
    bool lclick_enabled_ = true;
    bool rclick_enabled_ = false;
};

// The standard listener: pictures base (+1 lit, +2 on) of a picture set.
class CGUINormalButtonListener : public CGUIButtonEventListener {
public:
    // Type flags.
    enum {
        kHidden = 0,
        kNormal = 1,
        kOnOff = 2,
        kAlphaHit = 4,
        kToggle = 8,
        kBlink = 0x10,
        kTransiter = 0x20,
        kTransiter2 = 0x40,
    };

    CGUINormalButtonListener();
    ~CGUINormalButtonListener() override;

    void ResetEvent() override { lclicked_ = rclicked_ = false; }
    void OnRButtonClick() override;
    void OnLButtonClick() override;
    void OnLButtonDown() override;
    bool IsButton(int x, int y) override;
    int OnDraw(CPlaneBase* target, int x, int y, bool pushed, bool hover) override;
    bool IsLClick() override { return lclicked_; }
    bool IsRClick() override { return rclicked_; }
    CPlaneTransiter* GetPlaneTransiter() override { return has_transiter_ ? transiter_.Get() : nullptr; }

    // A null set keeps the previous one; the base number is stored in any case.
    void SetPlaneLoader(const smart_ptr<CPlaneLoaderBasePre>& loader, int base);
    void SetPlaneTransiter(const smart_ptr<CPlaneTransiter>& transiter);
    // With the blink flag the blink counter starts again.
    void SetType(int type);
    int GetType() const { return type_; }
    void SetOn(bool on) { on_ = on; }
    bool IsOn() const { return on_; }
    void SetBlinkCount(int n) { blink_.SetEnd(n); }
    void SetImageOffset(int offset) { image_offset_ = offset; }
    int GetImageOffset() const { return image_offset_; }
    // The picture of the current state; null without a picture set.
    CPlaneBase* GetMyPlane(bool lit);
    // For subclasses: the click actions.
    virtual void OnLClick() {}
    virtual void OnRClick() {}

private:
    bool Clicks() const { return type_ != 0 && !(type_ & (kToggle | kBlink)); }

    smart_ptr<CPlaneTransiter> transiter_;
    bool has_transiter_ = false;
    smart_ptr<CPlaneLoaderBasePre> loader_;
    int base_ = 0;
    int type_ = kNormal;
    bool on_ = false;
    bool lclicked_ = false;
    bool rclicked_ = false;
    CRootCounter blink_;
    int image_offset_ = 0;
};
