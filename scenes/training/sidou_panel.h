#pragma once
// The status panel the coaching result and the bonus choice share: the panel, the knowledge
// level in small digits and the four ability rows with gauge, room band and markers.
#include <memory>
#include <string>

#include "frame/smart_ptr.h"
#include "graphics/plane_loader.h"
#include "text/text_draw.h"

class CCharaManager;
class CDIB32;
class CPlaneBase;
struct CCharaSkill;

namespace sidou_panel {

// Interface sets of the coaching screens.
constexpr int kSetCommon = 4, kSetKazu = 13, kSetKoumoku = 16, kSetSave = 23, kSetStatus = 31;

// The interface set of CApp::GetConfigPath(index), colour key green.
smart_ptr<CPlaneLoader> OpenSet(int index);
// A picture loaded from `name`, released (empty) when it cannot be read.
void LoadPicture(CDIB32& picture, const std::string& name);
// The standing picture of `chara` in pose 1 and its skill file (alternative 0).
void LoadChara(CCharaManager* db, int chara, CDIB32& tati, CCharaSkill& skill);
// The standing picture centred on x = 480 at the top (nothing without one).
void DrawTati(CPlaneBase* plane, CDIB32& tati);
// Width W of the room band ("status" 26), 0 without it.
int BandWidth(CPlaneLoader& status);
// "status" 25 and 20 and the knowledge level (10 as two digits).
void DrawPanel(CPlaneBase* plane, CPlaneLoader& status, CPlaneLoader& kazu, int knowledge);
// Row i's labels, gauge, the band of rooms (lower, upper) around base value `base` and the base
// marker; the value markers are the caller's.
void DrawRow(CPlaneBase* plane, CPlaneLoader& status, int row, int base, int lower, int upper);
// X of a marker for a value on the gauge.
int MarkerX(int value, int band_width);
// Row i's top.
inline int RowY(int row) { return 224 + 32 * row; }

// A message page of tagged UTF-8 text laid out at width 360, size 20; `text` keeps the Shift-JIS
// the page refers to and must outlive it.
std::unique_ptr<CTextDrawDIB32A> LayOutPage(const char* utf8, std::string& text);
// "save" 0 at (88, 168), the face of `face_set` at (96, 176) and the page at (224, 184).
void DrawPage(CPlaneBase* plane, CPlaneLoader& save, CCharaManager* chara_db, int face_set, CTextDrawDIB32A* page);

}  // namespace sidou_panel
