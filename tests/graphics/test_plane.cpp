// Planes, surfaces and the plane-level defaults.
#include <gtest/gtest.h>

#include "blit_test_util.h"

namespace {

TEST(Plane, CreateSurfaceSizesAndFill) {
  CDIB32 p;
  int w = -1, h = -1;
  EXPECT_EQ(p.CreateSurface(0, 10), 1);
  // Starting from -1 shows that GetSize really writes zeros after a refused creation.
  p.GetSize(&w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(p.CreateSurface(10, -1), 1);
  EXPECT_EQ(p.CreateSurface(platform::kMaxPictureSide + 1, 1), 1);
  EXPECT_EQ(p.CreateSurface(1, platform::kMaxPictureSide + 1), 1);
  EXPECT_EQ(p.Clear(), 1);  // no surface

  // The fill colour is set before there is a surface, because CreateSurface uses it for the new
  // pixels. The top byte is kept as well.
  p.GetSurface()->SetFillColor(0x80123456u);
  ASSERT_EQ(p.CreateSurface(7, 3), 0);
  p.GetSize(&w, &h);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 3);
  EXPECT_FALSE(p.IsLoaded());
  EXPECT_FALSE(p.HasAlpha());
  const CDIB32Base* s = p.GetSurface();
  // Seven pixels of four bytes make a pitch of 28. Row 2 therefore starts 14 pixels after the
  // first.
  EXPECT_EQ(s->GetPitch(), 28);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(s->GetPtr()) % 8, 0u);
  EXPECT_EQ(s->GetRowTable()[2], s->GetPtr() + 14);
  for (uint32_t v : Pixels(p)) EXPECT_EQ(v, 0x80123456u);
  // Only a surface made as a DIB section has a drawing context, and this one was not.
  EXPECT_EQ(p.GetSurface()->GetDC(), nullptr);
}

TEST(Plane, ClearClipsToTheSurface) {
  auto p = MakePlane(4, 3, nullptr, 0x11u);
  p->GetSurface()->SetFillColor(0x22u);
  // Right and bottom are exclusive. Clipped to the 4 x 3 surface this leaves x 2 to 3 and y 1 to
  // 2, so pixel 3, 0 keeps its old colour.
  const Rect r{2, 1, 40, 40};
  EXPECT_EQ(p->Clear(&r), 0);
  EXPECT_EQ(Px(*p, 1, 1), 0x11u);
  EXPECT_EQ(Px(*p, 2, 1), 0x22u);
  EXPECT_EQ(Px(*p, 3, 2), 0x22u);
  EXPECT_EQ(Px(*p, 3, 0), 0x11u);
  const Rect outside{-10, -10, -2, -2};
  // A rectangle wholly outside the surface counts as success, not as an error.
  EXPECT_EQ(p->GetSurface()->Clear(0x33u, &outside), 0);
  EXPECT_EQ(p->GetSurface()->Clear(0x44u, nullptr), 0);
  for (uint32_t v : Pixels(*p)) EXPECT_EQ(v, 0x44u);
  Rect clipped;
  const Rect wide{-5, 1, 100, 2};
  p->GetSurface()->GetClipRect(&clipped, &wide);
  EXPECT_EQ(clipped.left, 0);
  EXPECT_EQ(clipped.top, 1);
  EXPECT_EQ(clipped.right, 4);
  EXPECT_EQ(clipped.bottom, 2);
}

TEST(Plane, ColourKeys) {
  auto p = MakePlane(5, 2);
  Px(*p, 4, 0) = 0x80ABCDEFu;
  // Valid positions are 0 to 4 across and 0 to 1 down. A refused position must leave the key as it
  // was, here 0.
  EXPECT_EQ(p->SetColorKeyPos(5, 0), 1);
  EXPECT_EQ(p->SetColorKeyPos(0, 2), 1);
  EXPECT_EQ(p->SetColorKeyPos(-1, 0), 1);
  EXPECT_EQ(p->GetSurface()->GetColorKey(), 0u);
  EXPECT_EQ(p->SetColorKeyPos(4, 0), 0);
  // The key takes only the colour of the pixel; the top byte 0x80 is dropped.
  EXPECT_EQ(p->GetSurface()->GetColorKey(), 0x00ABCDEFu);
  p->SetColorKey(1, 2, 3);
  EXPECT_EQ(p->GetSurface()->GetColorKey(), 0x00010203u);

  // Release keeps the key, the fill colour and the DIB-section choice.
  p->GetSurface()->SetFillColor(0x00010203u);
  p->GetSurface()->UseDIBSection(true);
  *p->GetSurface()->GetAlphaFlagPtr() = true;
  EXPECT_EQ(p->Release(), 0);
  EXPECT_FALSE(p->HasAlpha());
  int w = 1, h = 1;
  p->GetSize(&w, &h);
  EXPECT_EQ(w + h, 0);
  // The DIB-section choice made before Release takes effect here, when the next surface is
  // created.
  ASSERT_EQ(p->CreateSurface(3, 1), 0);
  EXPECT_EQ(p->GetSurface()->GetColorKey(), 0x00010203u);
  auto dst = MakePlane(3, 1, nullptr, 0x99u);
  Px(*p, 1, 0) = 0x00FFFFFFu;
  dst->BltKeyed(p.get(), 0, 0);
  // Only the white middle pixel differs from the key, so it alone replaces the 0x99 below it.
  EXPECT_EQ(Pixels(*dst), (std::vector<uint32_t>{0x99u, 0x00FFFFFFu, 0x99u}));
  // The DIB-section surface offers its drawing context.
  SurfaceDC* dc = p->GetSurface()->GetDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->pixels, p->GetSurface()->GetPtr());
  EXPECT_EQ(dc->pitch, 12);
  EXPECT_EQ(dc->width, 3);
  EXPECT_EQ(dc->height, 1);
}

TEST(Plane, ResizeIfDifferentKeepsASurfaceOfTheSameSize) {
  auto p = MakePlane(4, 4, nullptr, 0x5u);
  Px(*p, 0, 0) = 0x77u;
  // The mark at 0, 0 survives, which shows that the surface was neither recreated nor cleared.
  EXPECT_EQ(p->GetSurface()->ResizeIfDifferent(4, 4), 0);
  EXPECT_EQ(Px(*p, 0, 0), 0x77u);
  EXPECT_EQ(p->GetSurface()->ResizeIfDifferent(2, 4), 0);
  EXPECT_EQ(p->GetSurface()->Width(), 2);
  CDIB32 empty;  // 0 x 0 is the size it has
  EXPECT_EQ(empty.GetSurface()->ResizeIfDifferent(0, 0), 0);
  // The size differs from 0 x 0, so a new surface is attempted, and a width of 0 is refused.
  EXPECT_EQ(empty.GetSurface()->ResizeIfDifferent(0, 3), 1);
}

TEST(Plane, NaturalPosAnchorsAndErrors) {
  auto src = MakePlane(5, 5, nullptr, 0x00ABCDEFu);
  auto dst = MakePlane(20, 20);
  EXPECT_EQ(dst->BltNaturalPos(nullptr, 10, 10, 0, 256), -1);
  // Anchors run from 0 to 4. A bad anchor or a null source gives a negative code and leaves the
  // target untouched.
  EXPECT_EQ(dst->BltNaturalPos(src.get(), 10, 10, 5, 256), -2);
  for (uint32_t v : Pixels(*dst)) ASSERT_EQ(v, 0u);
  EXPECT_EQ(dst->BltNaturalPos(src.get(), 10, 10, 0, 256), 0);
  // Anchor 0 centres the picture: 10 - 5 / 2 = 8, so it covers 8 to 12 in both directions.
  EXPECT_EQ(Px(*dst, 7, 8), 0u);
  EXPECT_EQ(Px(*dst, 8, 8), 0x00ABCDEFu);
  EXPECT_EQ(Px(*dst, 12, 12), 0x00ABCDEFu);
  EXPECT_EQ(Px(*dst, 13, 12), 0u);
  struct Case { int base, x0, y0; };
  // The point 10, 10 is the top left corner for 1, top right for 2, bottom left for 3 and bottom
  // right for 4. Being exclusive on the right and bottom, anchor 4 starts at 10 - 5 = 5.
  for (const Case c : {Case{1, 10, 10}, Case{2, 5, 10}, Case{3, 10, 5}, Case{4, 5, 5}}) {
    auto d = MakePlane(20, 20);
    d->BltNaturalPos(src.get(), 10, 10, c.base, 256);
    EXPECT_EQ(Px(*d, c.x0, c.y0), 0x00ABCDEFu) << c.base;
    EXPECT_EQ(Px(*d, c.x0 + 4, c.y0 + 4), 0x00ABCDEFu) << c.base;
    EXPECT_EQ(Px(*d, c.x0 + 5, c.y0 + 4), 0u) << c.base;
    EXPECT_EQ(Px(*d, c.x0 - 1, c.y0), 0u) << c.base;
  }
}

// A plane of another kind that only records what the base-class defaults call.
class RecordingPlane : public CDIB32 {
 public:
  int keyed = 0, rate = 0;
  uint32_t dr = 0, sr = 0;
  // The comma operator counts the call and then returns 0, the success code.
  int BltKeyed(CPlaneBase*, int, int, const Rect*, const Size*, const Rect*) override { return ++keyed, 0; }
  int BltRateKeyed(CPlaneBase*, int, int, uint32_t d, uint32_t s, const Rect*, const Size*,
                   const Rect*) override {
    dr = d, sr = s;
    return ++rate, 0;
  }
  // This and the next override go past CDIB32 straight to the base class, whose defaults then call
  // the recording methods above.
  int BltNatural(CPlaneBase* s, int x, int y, const Rect* r, const Size* z, const Rect* c) override {
    return CPlaneBase::BltNatural(s, x, y, r, z, c);  // NOLINT(bugprone-parent-virtual-call): the default
  }
  int BltNaturalFade(CPlaneBase* s, int x, int y, int f, const Rect* r, const Size* z,
                     const Rect* c) override {
    return CPlaneBase::BltNaturalFade(s, x, y, f, r, z, c);  // NOLINT(bugprone-parent-virtual-call): the default
  }
};

TEST(Plane, BaseDefaults) {
  RecordingPlane p;
  CDIB32 s;
  // At 256 the source is at full strength, so the default takes the plain keyed blit and no rates
  // are needed.
  EXPECT_EQ(p.BltNaturalFade(&s, 0, 0, 256, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(p.keyed, 1);
  EXPECT_EQ(p.BltNaturalFade(&s, 0, 0, 64, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(p.rate, 1);
  // A fade of 64 becomes the source rate 0x40 in each channel. The target gets the rest, 0xFF -
  // 0x40 = 0xBF.
  EXPECT_EQ(p.dr, 0xFFFFFFu - 0x404040u);
  EXPECT_EQ(p.sr, 0x404040u);
  EXPECT_EQ(p.LoadPair("a", "b"), 1);
  EXPECT_FALSE(p.CPlaneBase::HasAlpha());
  EXPECT_EQ(p.CPlaneBase::CreateSurface(4, 4), 1);
}

TEST(Plane, CreatePlaneMakesAnEmptyPicture) {
  EXPECT_TRUE(PlaneBaseFactory().IsNull());
  // With no factory installed CreatePlane falls back to CDIB32. The caller owns the plane and
  // deletes it.
  CPlaneBase* p = CreatePlane();
  ASSERT_NE(dynamic_cast<CDIB32*>(p), nullptr);
  int w = 1, h = 1;
  p->GetSize(&w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_FALSE(p->IsLoaded());
  delete p;

  struct Factory : CPlaneBaseFactory {
    CPlaneBase* CreatePlane() override { return new RecordingPlane(); }
  };
  PlaneBaseFactory() = smart_ptr<CPlaneBaseFactory>(new Factory());
  p = CreatePlane();
  EXPECT_NE(dynamic_cast<RecordingPlane*>(p), nullptr);
  delete p;
  // The factory is shared by the whole program. Left in place, it would hand recording planes to
  // later tests and break the null check above on a repeated run.
  PlaneBaseFactory().Release();
}

}  // namespace
