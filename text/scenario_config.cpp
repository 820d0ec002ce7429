// The message-window layout file and the window buttons.
#include <cstring>

#include "frame/scan.h"
#include "graphics/dib32.h"
#include "text/scenario_draw.h"

namespace {

// These values index kKeys, so both lists must keep the same order. The run from kBGDefine to
// kButtonDefine must also stay unbroken, because ApplyConfigLine subtracts kBGDefine to index its
// sets array.
enum Key {
    kMesWidth,
    kMesXY,
    kMesFontSize,
    kMesSpace,
    kMesHeight,
    kMesParts,
    kProhibitString,
    kNamePlatePos,
    kFaceMarkPos,
    kBGDefine,
    kSEDefine,
    kBGMDefine,
    kSCDefine,
    kFaceDefine,
    kNameDefine,
    kButtonDefine,
    kButtonX,
    kButtonB,
    kButtonP,
    kMesNext,
    kBacklogColor,
    kKeyCount
};

// In matching order: the first prefix that matches decides.
const char* const kKeys[kKeyCount] = {
    "#mes_width",   "#mes_xy",      "#mes_fontsize", "#mes_space",    "#mes_Height",    "#mes_parts",
    "#ProhibitString", "#NamePlate", "#FaceMark",    "#BG_DEFINE",    "#SE_DEFINE",     "#BGM_DEFINE",
    "#SC_DEFINE",   "#FACE_DEFINE", "#NAME_DEFINE",  "#BUTTON_DEFINE", "#mes_buttonX",  "#mes_buttonB",
    "#mes_buttonP", "#mes_next",    "#backlog_color",
};

// Reads `count` required numbers: false when one is missing.
bool Numbers(const char*& p, int* v, int count) {
    // On failure the earlier numbers are already in v, so callers return before they use any of
    // them.
    for (int i = 0; i < count; ++i) {
        if (ScanIntField(&p, v[i], false) != 0) return false;
    }
    return true;
}

// Null when there is no button or its listener is of another class, so callers must test the
// result.
CGUINormalButtonListener* NormalListener(CGUIButton* b) {
    return b ? dynamic_cast<CGUINormalButtonListener*>(b->GetListener().Get()) : nullptr;
}

}  // namespace

// Builds the three window buttons anew, dropping the old ones with any position and type a former
// layout gave them.
void CScenarioDraw::MakeButtons() {
    smart_ptr<CGUIButton>* buttons[3] = {&button_x_, &button_back_, &button_prev_};
    for (int i = 0; i < 3; ++i) {
        smart_ptr<CGUIButton> b(new CGUIButton);
        b->SetMouse(mouse_);
        CGUINormalButtonListener* l = nullptr;
        if (i == 0) l = new CButtonEventListenerButtonX(this);
        if (i == 1) l = new CButtonEventListenerButtonBack(this);
        if (i == 2) l = new CButtonEventListenerButtonPrev(this);
        // A button stays hidden until its own line in the layout file gives it a type.
        l->SetType(CGUINormalButtonListener::kHidden);
        // The buttons' pictures start at 0, 4 and 8 of one shared set; OnDraw takes 12 and 13 of
        // that set for the page cursor.
        l->SetPlaneLoader(button_loader_, 4 * i);
        b->SetListener(smart_ptr<CGUIButtonEventListener>(l));
        *buttons[i] = b;
    }
}

// Applies one line of the layout: -1 when a required value is missing or a part is refused,
// otherwise 0. Values are read before they are stored, so a line with too few numbers changes
// nothing.
int CScenarioDraw::ApplyConfigLine(const char* line) {
    const char* p = line;
    int key = -1;
    for (int i = 0; i < kKeyCount; ++i) {
        p = line;
        if (ScanKeyword(&p, kKeys[i])) {
            key = i;
            break;
        }
    }
    int v[3] = {};
    CTextDrawContext& c = *context_;
    // Indexed by key - kBGDefine, so kSCDefine gives 3. The two nulls keep the places of the sound
    // and music loaders, which are picked by key below.
    CPlaneLoaderBasePre* sets[] = {bg_loader_.Get(), nullptr, nullptr, sc_loader_.Get(),
                                   face_loader_.Get(), name_loader_.Get(), button_loader_.Get()};
    switch (key) {
    case kMesWidth:
        if (!Numbers(p, v, 1)) return -1;
        c.width = v[0];
        break;
    case kMesXY:
        if (!Numbers(p, v, 2)) return -1;
        SetMessagePos(v[0], v[1]);
        break;
    case kMesFontSize:
        if (!Numbers(p, v, 1)) return -1;
        c.SetFontSize(v[0]);
        break;
    case kMesSpace:
        if (!Numbers(p, v, 1)) return -1;
        c.letter_gap = v[0];
        break;
    case kMesHeight:
        if (!Numbers(p, v, 1)) return -1;
        c.line_gap = v[0];
        break;
    case kMesParts: {
        if (!Numbers(p, v, 2)) return -1;
        const std::string name = ScanString(&p);
        // Each part keeps its picture: past the limit the line is refused before any load.
        if (name.empty() || parts_.size() >= kMaxMessageParts) return -1;
        MessagePart part;
        part.plane.reset(CreatePlane());
        if (!part.plane) part.plane.reset(new CDIB32);
        part.plane->Load(name.c_str());  // a picture that does not load draws nothing
        part.x = v[0];
        part.y = v[1];
        parts_.push_back(std::move(part));
        break;
    }
    case kProhibitString: {
        const std::string text = ScanString(&p);
        if (text_draw_.Get()) text_draw_->SetProhibitString(text);
        break;
    }
    case kNamePlatePos:
        if (!Numbers(p, v, 2)) return -1;
        name_x_ = v[0];
        name_y_ = v[1];
        break;
    case kFaceMarkPos:
        if (!Numbers(p, v, 2)) return -1;
        face_x_ = v[0];
        face_y_ = v[1];
        // Without such a line no face mark is drawn, whatever number the scenario sets.
        face_enabled_ = true;
        break;
    case kBGDefine:
    case kSEDefine:
    case kBGMDefine:
    case kSCDefine:
    case kFaceDefine:
    case kNameDefine:
    case kButtonDefine: {
        const std::string name = ScanString(&p);
        if (name.empty()) return -1;
        // Sound, music and picture loaders meet in CLoadCache, so one Set call serves all seven
        // keys.
        CLoadCache* cache = key == kSEDefine    ? static_cast<CLoadCache*>(se_loader_.Get())
                            : key == kBGMDefine ? static_cast<CLoadCache*>(bgm_loader_.Get())
                                                : sets[key - kBGDefine];
        // The caches answer for their own list files.
        if (cache) cache->Set(name);
        break;
    }
    case kButtonX:
    case kButtonB:
    case kButtonP: {
        // The numbers are x, y and the button type.
        if (!Numbers(p, v, 3)) return -1;
        CGUIButton* b = key == kButtonX ? button_x_.Get() : key == kButtonB ? button_back_.Get() : button_prev_.Get();
        if (CGUINormalButtonListener* l = NormalListener(b)) l->SetType(v[2]);
        if (b) b->SetXY(v[0], v[1]);
        break;
    }
    case kMesNext: {
        if (!Numbers(p, v, 3)) return -1;
        next_x_ = v[0];
        next_y_ = v[1];
        // Halved toward minus infinity.
        blink_.Set(0, v[2] >> 1, 1);
        // A third number of 40 gives an end of 20. OnDraw shows the cursor while the count runs
        // forward and hides it while it runs backward.
        blink_.backAndForth = true;
        blink_.Reset();
        next_defined_ = true;
        break;
    }
    case kBacklogColor: {
        uint32_t color = 0;
        if (ScanQuotedColor(&p, color) != 0) return -1;
        if (text_draw_.Get()) text_draw_->backlog_color = color;
        break;
    }
    default:
        break;  // unknown keys are ignored
    }
    return 0;
}

// Answers 0 at the end of the file, 1 when it cannot be read, 2 when a line does not fit the
// buffer and -1 when a line is refused. Lines before the failing one stay applied.
int CScenarioDraw::SetConfigFile(const std::string& file) {
    CFile f;
    if (f.Read(file) != CFile::kReadOk) return 1;
    // Cleared after the read has succeeded, so an unreadable file leaves the former layout in
    // place. Values not reset here, such as the text width, carry over unless the new file sets
    // them.
    parts_.clear();
    face_enabled_ = false;
    // The buttons must exist before the lines are applied, because the button keys look them up.
    MakeButtons();
    next_defined_ = false;

    f.ResetReadLine();
    char line[256];
    // Blank and comment lines are counted too, so the number in the log matches the line in the
    // file.
    for (int number = 1;; ++number) {
        const int r = f.ReadLine(line, sizeof line);
        if (r == CFile::kLineEnd || r == CFile::kLineNothingHeld) return 0;
        if (r == CFile::kLineBufferFull) {
            ErrorLog("CScenarioDraw::SetConfigFile\x82\xC5" + file + "\x82\xCC" + std::to_string(number) +
                     "\x8D\x73\x96\xDA\x82\xC5\x83\x47\x83\x89\x81\x5B");
            return 2;
        }
        if (line[0] == 0 || (line[0] == '/' && line[1] == '/')) continue;
        if (ApplyConfigLine(line) != 0) {
            ErrorLog("CScenarioDraw::SetConfigFile\x82\xC5" + file + "\x82\xCC" + std::to_string(number) +
                     "\x8D\x73\x96\xDA\x82\xC5\x83\x47\x83\x89\x81\x5B");
            return -1;
        }
    }
}

void CButtonEventListenerButtonX::OnLClick() {
    // OnMove shows the window again on space or a right click.
    if (CScenarioDraw* d = GetMediator()) d->SetWindowShown(false);
}

void CButtonEventListenerButtonBack::OnLClick() {
    CScenarioDraw* d = GetMediator();
    if (!d) return;
    smart_ptr<CScenarioDrawBackLogManager> log = d->GetBackLogManager();
    // BackPage has switched back-log mode on when it answers 0. ShowLog relies on that: the old
    // page is laid out without running its commands again.
    if (log->BackPage() != 0) return;
    smart_ptr<CScenarioDrawBackLogManager::CLog> entry = log->GetLog();
    if (entry.Get() && entry->GetContext().Get()) d->ShowLog(*entry->GetContext());
}

int CButtonEventListenerButtonBack::OnDraw(CPlaneBase* target, int x, int y, bool pushed, bool hover) {
    // Read afresh at each draw, because the mode also ends outside this button, as when GoNextPage
    // turns it off.
    if (CScenarioDraw* d = GetMediator()) SetOn(d->GetBackLogManager()->IsBackLogMode());
    return CGUINormalButtonListener::OnDraw(target, x, y, pushed, hover);
}

void CButtonEventListenerButtonPrev::OnLClick() {
    if (CScenarioDraw* d = GetMediator()) d->SetSkip(!d->IsSkip());
}

int CButtonEventListenerButtonPrev::OnDraw(CPlaneBase* target, int x, int y, bool pushed, bool hover) {
    // Skipping can also end by a right click or at a page with choices, so the lit state follows
    // the flag and not the clicks.
    if (CScenarioDraw* d = GetMediator()) SetOn(d->IsSkip());
    return CGUINormalButtonListener::OnDraw(target, x, y, pushed, hover);
}
