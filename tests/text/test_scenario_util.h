/*
 * Wires a CScenarioDraw to scripted input and in-memory data so a test can step a scenario frame
 * by frame. ScenarioRig's constructor builds the text renderer, mouse, keys and loaders and hands
 * them to the player. Layout and Open turn a string into a memory block name and pass that to the
 * player. Frame then sets the input, polls the keys, draws to the 640 x 480 screen and returns
 * what OnMove answers. The rig owns the bytes behind those names, so it must outlive their use.
 */
#pragma once
// A headless scenario player over in-memory files, solid-colour picture sets, scripted mouse and
// keys, and sound loaders over tables of missing files (their requests are readable).
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/file.h"
#include "frame/key_base.h"
#include "frame/mouse.h"
#include "frame/virtual_key.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"
#include "sound/bgm_loader.h"
#include "sound/direct_sound.h"
#include "sound/se_loader.h"
#include "text/scenario_draw.h"
#include "text/text_draw.h"

class ScnMouse : public CMouseEx {
public:
    // The present button state moves to the old fields first, so a press shows as an edge for one
    // call: after buttons = 2 once, m_bLBS is 1 and m_bLBOld 0; after a second time both are 1.
    // Bit 0 is right, bit 1 left.
    void Set(int x, int y, int buttons) {
        m_bRBOld = m_bRBS;
        m_bLBOld = m_bLBS;
        m_nX = x;
        m_nY = y;
        m_nButton = buttons;
        m_bRBS = (buttons & 1) ? 1 : 0;
        m_bLBS = (buttons & 2) ? 1 : 0;
        m_nGuardTime = 0;
    }
};

class ScnKeys : public CKeyBase {
public:
    // Flip runs first, so the copy lands in the buffer that is current after it. next is not
    // cleared, so a key stays down until a test resets it.
    int Update() override {
        Flip();
        std::memcpy(Current(), next, sizeof next);
        return 0;
    }
    uint8_t next[256] = {};
};

// Picture i is w x h filled with Colour(i).
class ScnPictures : public CPlaneLoaderBasePre {
public:
    // Colour(0) is 0x00100020 and Colour(13) is 0x00E00020. From i = 15 the sum passes 24 bits,
    // and PixelAt would mask the difference away.
    static uint32_t Colour(int i) { return 0x00100000u * uint32_t(i + 1) + 0x20; }
    ScnPictures(int n, int w, int h) {
        for (int i = 0; i < n; ++i) {
            planes_.push_back(std::make_unique<CDIB32>());
            planes_.back()->CreateSurface(w, h);
            planes_.back()->GetSurface()->Clear(Colour(i));
            names_.push_back("picture");
        }
        // The table points into names_, so it is built only once names_ has stopped growing; a
        // reallocation would leave the pointers dangling.
        table_.clear();
        for (const std::string& s : names_) table_.push_back({s.c_str(), 0});
        table_.push_back({nullptr, 0});
        Set(table_.data());
    }
    // The pictures exist from construction on, but Load and SetAge still run so that the base
    // class keeps its cache records. An index outside the set gives nullptr.
    CDIB32* GetPlane(int i) override {
        if (i < 0 || size_t(i) >= planes_.size()) return nullptr;
        Load(i, -1);
        SetAge(i, 0);
        return planes_[size_t(i)].get();
    }
    void SetColorKey(int, int, int) override {}

protected:
    // planes_ owns the pictures, so a release by the base class leaves them intact and a later
    // GetPlane can hand them out again.
    void InnerRelease(int) override {}
    int InnerLoad(int) override { return 0; }
    void OnResize() override {}
    void InnerReleaseAll() override {}

private:
    std::vector<std::unique_ptr<CDIB32>> planes_;
    std::vector<std::string> names_;
    std::vector<SLOAD_CACHE> table_;
};

inline uint32_t PixelAt(CDIB32& target, int x, int y) { return target.GetSurface()->GetPixel(x, y) & 0xFFFFFF; }

struct ScenarioRig {
    static constexpr SLOAD_CACHE kBGM[] = {{"m0.ogg", 0}, {"m1.ogg", 0}, {"m2.ogg", 0}, {nullptr, 0}};
    static CSoundBase* NullSound(int, bool, bool) { return new CSoundNullDevice; }

    ScenarioRig() {
        CDirectSoundHolder::AddUser();
        if (CDirectSoundHolder::Get()) CDirectSoundHolder::Get()->SetMode(23);
        text = smart_ptr<CTextDrawBase>(new CTextDrawDIB32A);
        // mouse owns the object; mouse_p is a plain pointer to it, kept so that Frame can reach
        // Set.
        mouse = smart_ptr<CMouseEx>(mouse_p = new ScnMouse);
        keys = smart_ptr<CVirtualKey>(new CVirtualKey);
        keys->AddDevice(&key_device);
        // 57 and 28 are the indexes into key_device.next that Frame writes; both places must
        // agree.
        keys->MapKey(CScenarioDraw::kVKeySpace, 0, 57);
        keys->MapKey(CScenarioDraw::kVKeyEnter, 0, 28);
        se = smart_ptr<CSELoader>(new CSELoader);
        // Five short silent effects read from memory.
        for (int i = 0; i < 5; ++i) se_names.push_back(Memory(SilentWave()));
        // Filled after se_names is complete, because each row keeps a pointer into one of its
        // strings.
        for (const std::string& n : se_names) se_table.push_back({n.c_str(), 0});
        se_table.push_back({nullptr, 0});
        se->Set(se_table.data());
        bgm = smart_ptr<CBGMLoader>(new CBGMLoader);
        bgm->SetFactory(&NullSound);
        bgm->Set(kBGM);
        bg = smart_ptr<CPlaneLoaderBasePre>(new ScnPictures(5, 640, 480));
        sc = smart_ptr<CPlaneLoaderBasePre>(new ScnPictures(3, 201, 300));
        face = smart_ptr<CPlaneLoaderBasePre>(new ScnPictures(3, 40, 40));
        name = smart_ptr<CPlaneLoaderBasePre>(new ScnPictures(3, 100, 24));
        buttons = smart_ptr<CPlaneLoaderBasePre>(new ScnPictures(14, 16, 16));
        player.SetTextDraw(text);
        player.SetMouse(mouse);
        player.SetVirtualKey(keys);
        player.SetSELoader(se);
        player.SetBGMLoader(bgm);
        player.SetBGLoader(bg);
        player.SetSCLoader(sc);
        player.SetFaceLoader(face);
        player.SetNameLoader(name);
        player.SetButtonLoader(buttons);
        screen.CreateSurface(640, 480);
    }
    // The rig's and the player's references to the sound loaders go first, before the memory
    // blocks behind the effects are unregistered and the sound user added by the constructor is
    // removed.
    ~ScenarioRig() {
        se.Release();
        bgm.Release();
        player.SetSELoader(smart_ptr<CSELoader>());
        player.SetBGMLoader(smart_ptr<CBGMLoader>());
        for (int id : blocks) CFile::UnregisterMemoryBlock(id);
        CDirectSoundHolder::RemoveUser();
    }

    // A RIFF WAVE of 100 silent frames, 16-bit stereo at 22,050 Hz.
    static std::string SilentWave() {
        // Appends the low n bytes of v, lowest first as RIFF wants: 22050 (0x5622) in 4 bytes
        // becomes 22 56 00 00.
        auto put = [](std::string& s, uint32_t v, int n) {
            for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
        };
        std::string body = "WAVEfmt ";
        put(body, 16, 4);
        put(body, 1, 2);
        put(body, 2, 2);
        put(body, 22050, 4);
        put(body, 22050 * 4, 4);
        put(body, 4, 2);
        put(body, 16, 2);
        body += "data";
        put(body, 400, 4);
        body += std::string(400, '\0');
        std::string f = "RIFF";
        // The size leaves out "RIFF" and itself: 36 bytes of headers plus 400 of samples give 436.
        put(f, uint32_t(body.size()), 4);
        return f + body;
    }

    // A name CFile::Read takes for these bytes (kept alive by the rig).
    std::string Memory(const std::string& bytes) {
        // Each string sits behind its own unique_ptr, so its bytes keep their address when texts
        // grows.
        texts.push_back(std::make_unique<std::string>(bytes));
        const std::string& s = *texts.back();
        // The zero behind the string's bytes ends the text.
        const int id = CFile::RegisterMemoryBlock(s.c_str(), uint32_t(s.size()));
        blocks.push_back(id);
        return CFile::MemoryBlockName(id);
    }
    int Layout(const std::string& text) { return player.SetConfigFile(Memory(text)); }
    int Open(const std::string& scenario) { return player.Open(Memory(scenario)); }

    // One frame as the owner runs it: input snapshot, OnDraw, OnMove.
    int Frame(int x = 0, int y = 0, int buttons = 0, bool space = false, bool enter = false) {
        mouse_p->Set(x, y, buttons);
        key_device.next[57] = space ? 1 : 0;
        key_device.next[28] = enter ? 1 : 0;
        keys->PollDevices();
        player.OnDraw(&screen);
        return player.OnMove();
    }
    // The byte offset of the page on screen.
    int PageOffset() { return text->page_start.GetReadOffset(); }

    CScenarioDraw player;
    smart_ptr<CTextDrawBase> text;
    ScnMouse* mouse_p = nullptr;
    smart_ptr<CMouseEx> mouse;
    ScnKeys key_device;
    smart_ptr<CVirtualKey> keys;
    smart_ptr<CSELoader> se;
    smart_ptr<CBGMLoader> bgm;
    smart_ptr<CPlaneLoaderBasePre> bg, sc, face, name, buttons;
    CDIB32 screen;
    std::vector<std::unique_ptr<std::string>> texts;
    std::vector<std::string> se_names;
    std::vector<SLOAD_CACHE> se_table;
    std::vector<int> blocks;
};
