#pragma once
// Chinese text through SDL2_ttf with the Simplified Chinese face of Noto Sans CJK: a font per pixel
// size, a GL texture per distinct string and size (white glyphs, tinted when drawn), and laid-out
// paragraphs (rich-text runs wrapped to a width), each kept while in use.
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Gl.h"
#include "engine/math.h"

namespace window {

struct FontFile {
    std::string path;
    int face = 0;
};

// The installed Simplified Chinese face (fontconfig's answer for "Noto Sans CJK SC", checked to
// draw Chinese), or none with the reason in `error`.
bool FindChineseFont(FontFile& out, std::string& error);

class TextCache {
  public:
    struct Texture {
        GLuint id = 0;
        int w = 0, h = 0;
        long used = 0;
    };
    struct Piece {
        std::string text;
        engine::Color color;
    };
    struct Line {
        std::vector<Piece> pieces;
    };

    explicit TextCache(FontFile font) : font_(std::move(font)) {}
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    TTF_Font* Font(int px);  // null when the file cannot be opened at that size
    // The white texture of a string at a size; null for empty or undrawable text.
    const Texture* Get(const std::string& text, int px);
    // The text's lines: rich-text colours applied, "\n" kept, wrapped to `width` pixels (0: no wrap).
    const std::vector<Line>& LayOut(const std::string& text, int px, float width, engine::Color color);
    int LineHeight(int px);
    // Frees what has not been used for a while; call once a frame.
    void EndFrame();
    size_t textureCount() const { return textures_.size(); }

  private:
    int Measure(const std::string& token, int px);
    FontFile font_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Texture> textures_;
    struct Paragraph {
        std::vector<Line> lines;
        long used = 0;
    };
    std::unordered_map<std::string, Paragraph> paragraphs_;
    std::unordered_map<std::string, int> widths_;
    long frame_ = 0;
};

}  // namespace window
