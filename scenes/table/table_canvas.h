#pragma once
// Where the playing table draws: pictures of its numbered sets at their top-left corner, and the
// characters' faces. The scene draws onto the screen through CPlaneCanvas; tests record the calls.
#include <array>
#include <functional>
#include <memory>

#include "graphics/plane_loader.h"

class CPlaneBase;

// The table's picture sets, in the order of their interface lists.
enum TableSet {
    TSET_BG = 0,
    TSET_HAI,
    TSET_HAI_BUTTON,
    TSET_KAZU,
    TSET_KEKKA,
    TSET_SYAKU,
    TSET_SERIFU,
    TSET_SIJI,
    TSET_COUNT
};

class ITableCanvas {
public:
    virtual ~ITableCanvas() = default;
    // Picture `picture` of a set, blended or keyed, top-left at (x, y); nothing for a missing one.
    virtual void Draw(int set, int picture, int x, int y) = 0;
    // The same copied opaquely.
    virtual void DrawOpaque(int set, int picture, int x, int y) = 0;
    // Width of a picture (0 when it does not load).
    virtual int Width(int set, int picture) = 0;
    // The face of the character at a seat, with an expression (0 plain, 1 glad, 2 sad).
    virtual void DrawFace(int seat, int expression, int x, int y) = 0;
    // The table picture at (0, 0), opaque.
    virtual void DrawTablePicture() = 0;
};

// The canvas over real picture sets and a target plane.
class CPlaneCanvas : public ITableCanvas {
public:
    using Sets = std::array<CPlaneLoaderBase<CDIB32>*, TSET_COUNT>;
    using FaceDrawer = std::function<void(CPlaneBase* target, int seat, int expression, int x, int y)>;

    CPlaneCanvas(const Sets& sets, CPlaneBase* table_picture) : sets_(sets), table_(table_picture) {}
    void SetTarget(CPlaneBase* target) { target_ = target; }
    void SetFaceDrawer(FaceDrawer f) { faces_ = std::move(f); }

    void Draw(int set, int picture, int x, int y) override;
    void DrawOpaque(int set, int picture, int x, int y) override;
    int Width(int set, int picture) override;
    void DrawFace(int seat, int expression, int x, int y) override;
    void DrawTablePicture() override;

private:
    CDIB32* Picture(int set, int picture);

    Sets sets_{};
    CPlaneBase* table_ = nullptr;
    CPlaneBase* target_ = nullptr;
    FaceDrawer faces_;
};
