/*
 * Scenes are switched in two steps: the request methods only note what is wanted, and OnDraw
 * carries it out between draws, so a scene is not replaced in the middle of its own code. OnDraw
 * repeats until a draw leaves no new request. The stack remembers callers, either as live objects
 * or as bare numbers from which the factory builds them again.
 */
#include "frame/scene.h"

#include <cstdio>

int32_t* CScene::GetSceneParam() { return control_ ? control_->GetSceneParam() : nullptr; }

void CScene::ReturnScene() {
    if (control_) control_->ReturnScene();
}

void CScene::ExitScene() {
    if (control_) control_->ExitScene();
}

CSceneControl::CSceneControl(const smart_ptr<CSceneFactory>& factory) : factory_(factory) {}

CSceneControl::~CSceneControl() {
    // Scenes are released while the control's members still exist, the bottom of the stack first
    // and the current scene last.
    while (!stack_.empty()) {
        stack_.front().scene.Release();
        stack_.pop_front();
    }
    current_.scene.Release();
    factory_.Release();
}

void CSceneControl::JumpScene(int sceneNo) {
    // There is one request slot, so a later request replaces an earlier one that has not been
    // carried out.
    request_ = kJump;
    requestedNo_ = sceneNo;
}

void CSceneControl::CallScene(int sceneNo) {
    request_ = kCall;
    requestedNo_ = sceneNo;
}

void CSceneControl::CallSceneFast(int sceneNo) {
    request_ = kCallFast;
    requestedNo_ = sceneNo;
}

void CSceneControl::ReturnScene() { request_ = kReturn; }

void CSceneControl::ExitScene() { request_ = kExit; }

void CSceneControl::PushScene(int sceneNo) { stack_.push_back(CSceneEntry{smart_ptr<CScene>(), sceneNo}); }

bool CSceneControl::IsEmpty() const { return current_.scene.IsNull(); }

bool CSceneControl::IsNoTransition() { return current_.scene ? current_.scene->IsNoTransition() : false; }

int CSceneControl::GetSceneNo() const { return current_.no; }

smart_ptr<CScene> CSceneControl::GetScene() const { return current_.scene; }

void CSceneControl::CreateScene(int sceneNo) {
    if (sceneNo == -1) return;
    CScene* scene = factory_ ? factory_->CreateScene(sceneNo) : nullptr;
    // Released even when the factory gave nothing: an unknown number leaves no scene, but the
    // number is still recorded below.
    current_.scene.Release();
    if (scene) {
        current_.scene = smart_ptr<CScene>(scene);
        // The control is set before OnInit so that the scene can already reach the parameters or
        // make a request there.
        scene->SetSceneControl(this);
        scene->OnInit();
    }
    current_.no = sceneNo;
}

int CSceneControl::OnDraw(CPlaneBase* plane) {
    for (int rounds = 0;; ++rounds) {
        // Scenes that keep requesting each other would loop here for ever: drop the request and
        // let the frame end with the current scene.
        if (rounds == kMaxRequestRounds) {
            if (!chainStopped_) {
                std::fprintf(stderr, "scene requests never settle: stopped at scene %d\n", current_.no);
                chainStopped_ = true;
            }
            request_ = kNone;
            return 0;
        }
        const int request = request_;
        // Cleared before the work, so a request made by OnInit, OnReturn or the draw survives and
        // gets the next round.
        request_ = kNone;
        switch (request) {
            case kJump:
                current_.scene.Release();
                CreateScene(requestedNo_);
                break;
            case kCall:
                current_.scene.Release();
                // Only the number is kept. If scene 1 calls 2, the entry is {null, 1}, and the
                // return builds a new scene 1, which gets OnInit and then OnReturn(2).
                stack_.push_back(CSceneEntry{smart_ptr<CScene>(), current_.no});
                CreateScene(requestedNo_);
                break;
            case kCallFast:
                // The stacked copy co-owns the caller, so it outlives the release in CreateScene
                // and later gets OnReturn without a new OnInit.
                stack_.push_back(current_);
                CreateScene(requestedNo_);
                break;
            case kReturn: {
                const int returning = current_.no;
                current_.scene.Release();
                if (stack_.empty()) {
                    // With nobody to return to, the control becomes empty; the result is still 0,
                    // as only an exit gives 1.
                    current_.no = -1;
                    break;
                }
                current_ = stack_.back();
                stack_.pop_back();
                if (current_.scene) {
                    current_.scene->OnReturn(returning);
                } else {
                    CreateScene(current_.no);
                    if (current_.scene) current_.scene->OnReturn(returning);
                }
                break;
            }
            case kExit:
                return 1;
            default:
                break;
        }
        if (current_.scene) {
            // Keep the scene alive while it draws, even if it requests its own replacement.
            smart_ptr<CScene> drawing(current_.scene);
            drawing->OnDraw(plane);
        }
        if (request_ == kNone) return 0;
    }
}
