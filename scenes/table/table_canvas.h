#pragma once
// Where the two tables draw: pictures of their numbered sets at their top-left corner, and the
// characters' faces. The scenes draw onto the screen through CPlaneCanvas; tests record the calls.
#include <array>
#include <functional>
#include <memory>

#include "graphics/plane_loader.h"

class CPlaneBase;

// The tables' picture sets: those of both, the playing table's "siji" and the watching table's
// "kansen".
enum TableSet {
    TSET_BG = 0,
    TSET_HAI,
    TSET_HAI_BUTTON,
    TSET_KAZU,
    TSET_KEKKA,
    TSET_SYAKU,
    TSET_SERIFU,
    TSET_SIJI,
    TSET_KANSEN,
    TSET_COUNT
};

class ITableCanvas {
public:
    virtual ~ITableCanvas() = default;
    // Picture `picture` of a set, blended or keyed, top-left at (x, y); nothing for a missing one.
    virtual void Draw(int set, int picture, int x, int y) = 0;
    // The same copied opaquely.
    virtual void DrawOpaque(int set, int picture, int x, int y) = 0;
    // The picture as a shadow: the destination kept at 0x333333, the picture added at 0xcccccc.
    virtual void DrawShadow(int set, int picture, int x, int y) = 0;
    // Width of a picture (0 when it does not load).
    virtual int Width(int set, int picture) = 0;
    // The face of the character at a seat, with an expression (0 plain, 1 glad, 2 sad).
    virtual void DrawFace(int seat, int expression, int x, int y) = 0;
    // The face on a result page, with the player's name plate where one belongs.
    virtual void DrawResultFace(int seat, int expression, int x, int y) { DrawFace(seat, expression, x, y); }
    // The table picture at (0, 0), opaque.
    virtual void DrawTablePicture() = 0;
};

// A canvas that draws nothing (tables played unseen); pictures are 18 pixels wide.
class CBlankTableCanvas : public ITableCanvas {
public:
    void Draw(int, int, int, int) override {}
    void DrawOpaque(int, int, int, int) override {}
    void DrawShadow(int, int, int, int) override {}
    int Width(int, int) override { return 18; }
    void DrawFace(int, int, int, int) override {}
    void DrawTablePicture() override {}
};

// The canvas over real picture sets and a target plane.
class CPlaneCanvas : public ITableCanvas {
public:
    using Sets = std::array<CPlaneLoaderBase<CDIB32>*, TSET_COUNT>;
    // Draws a seat's face; `result_page` for the faces of the result pages.
    using FaceDrawer =
        std::function<void(CPlaneBase* target, int seat, int expression, int x, int y, bool result_page)>;

    CPlaneCanvas(const Sets& sets, CPlaneBase* table_picture) : sets_(sets), table_(table_picture) {}
    void SetTarget(CPlaneBase* target) { target_ = target; }
    void SetFaceDrawer(FaceDrawer f) { faces_ = std::move(f); }

    void Draw(int set, int picture, int x, int y) override;
    void DrawOpaque(int set, int picture, int x, int y) override;
    void DrawShadow(int set, int picture, int x, int y) override;
    int Width(int set, int picture) override;
    void DrawFace(int seat, int expression, int x, int y) override;
    void DrawResultFace(int seat, int expression, int x, int y) override;
    void DrawTablePicture() override;

private:
    CDIB32* Picture(int set, int picture);

    Sets sets_{};
    CPlaneBase* table_ = nullptr;
    CPlaneBase* target_ = nullptr;
    FaceDrawer faces_;
};
