#pragma once
// A text and how to draw it: face, size, weight, styles, colours and a shadow. Not a font handle:
// every measurement and drawing makes the font, uses it and lets it go.
#include <cstdint>
#include <string>

struct SurfaceDC;

// Colour words are 0x00BBGGRR; kNoColor draws nothing (or, for the background, draws none).
constexpr uint32_t kNoColor = 0xFFFFFFFFu;

// The four face names, Shift-JIS: 0 "ＭＳ ゴシック", 1 "ＭＳ Ｐゴシック", 2 "ＭＳ 明朝", 3 "ＭＳ Ｐ明朝".
extern const char* const kFontFaceNames[4];
// The number of a face name (0..3), or -1 for any other name.
int FontFaceIndex(const std::string& name);

class CFont {
public:
    // Longest line and longest formatted text, in bytes.
    static constexpr size_t kMaxLine = 255;
    static constexpr size_t kFormatBuffer = 512;

    CFont();
    virtual ~CFont();

    // '\n' separates lines; a longer line is cut at kMaxLine bytes (before a split character).
    void SetText(const std::string& text);
    // printf-style into a bounded buffer (at most kFormatBuffer - 1 bytes), then SetText.
    void SetTextFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const std::string& GetText() const { return text_; }

    // 0-3 a face name of kFontFaceNames, anything else the empty name (face 0 is used).
    void SetFace(int face);
    void SetFaceName(const std::string& name) { face_name_ = name; }
    const std::string& GetFaceName() const { return face_name_; }
    // Size and line height together.
    void SetSize(int size) { size_ = size; line_height_ = size; }
    int GetFontSize() const { return size_; }
    void SetLineHeight(int h) { line_height_ = h; }
    int GetLineHeight() const { return line_height_; }
    // 0, 1, 2 as they are; 3 antialiased (output quality 4), 4 non-antialiased (output quality 3).
    void SetQuality(int quality);
    int GetQuality() const { return quality_; }
    void SetColor(uint32_t c) { color_ = c; }
    uint32_t GetColor() const { return color_; }
    void SetShadowColor(uint32_t c) { shadow_color_ = c; }
    uint32_t GetShadowColor() const { return shadow_color_; }
    void SetBackColor(uint32_t c) { back_color_ = c; }
    uint32_t GetBackColor() const { return back_color_; }
    void SetWeight(int w) { weight_ = w; }
    int GetWeight() const { return weight_; }
    void SetItalic(bool on) { italic_ = on; }
    bool IsItalic() const { return italic_; }
    void SetUnderline(bool on) { underline_ = on; }
    bool IsUnderline() const { return underline_; }
    void SetStrikeOut(bool on) { strike_out_ = on; }
    bool IsStrikeOut() const { return strike_out_; }
    void SetShadowOffset(int x, int y) { shadow_x_ = x; shadow_y_ = y; }
    void GetShadowOffset(int* x, int* y) const { *x = shadow_x_; *y = shadow_y_; }

    // Widest line + 3 (italic: + size / 4 per line) by the lines' pitch + the last line's
    // height + 3: 0, or 1 (both 0) without text or font.
    int GetSize(int* width, int* height) const;
    // The shadow at the shadow offset, then the text, line by line.
    void OnDraw(SurfaceDC* dc, int x, int y) const;

private:
    void DrawLines(SurfaceDC* dc, int x, int y, uint32_t color, uint32_t back) const;

    std::string text_;
    int quality_ = 2;
    uint32_t color_ = 0xFFFFFF;
    uint32_t shadow_color_ = 0x808080;
    uint32_t back_color_ = kNoColor;
    int size_ = 16;
    std::string face_name_;
    int line_height_ = 20;
    int weight_ = 300;
    bool italic_ = false;
    bool underline_ = false;
    bool strike_out_ = false;
    int shadow_x_ = 2;
    int shadow_y_ = 2;
};
