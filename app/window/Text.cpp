/*
 * Finds a font that can draw Chinese and caches what is costly to derive from it: opened sizes,
 * token widths, string textures and wrapped paragraphs. LayOut splits text into coloured units,
 * measures them and stores lines of pieces; Get turns a string into a texture at a given size.
 * Both stamp the entry they return with the current frame, and EndFrame counts frames and drops
 * entries whose stamp is too old. Pointers and references they return last until the entry is
 * dropped, so they should not be held across EndFrame.
 */
#include "Text.h"

#include <cstdio>

#include "LineBreak.h"
#include "RichText.h"

namespace window {

namespace {

constexpr long kKeepFrames = 300;  // unused textures and layouts go after about five seconds

std::string Key(const std::string& text, int px) {
    // The separator keeps size and text apart: without it, size 12 with "3" and size 1 with "23"
    // would share the key "123".
    return std::to_string(px) + '\x1f' + text;
}

bool Drawable(const char* path, int face) {
    TTF_Font* f = TTF_OpenFontIndex(path, 24, face);
    if (!f) return false;
    bool ok = TTF_GlyphIsProvided32(f, 0x591C) &&
              TTF_GlyphIsProvided32(f, 0xFF0C);  // an ideograph and the full-width comma
    TTF_CloseFont(f);
    return ok;
}

}  // namespace

bool FindChineseFont(FontFile& out, std::string& error) {
    std::vector<FontFile> candidates;
    // fc-match names the nearest font even when the requested one is not installed, so its answer
    // is only a candidate and must pass Drawable like the fixed paths.
    if (FILE* p = popen("fc-match -f '%{file}|%{index}' 'Noto Sans CJK SC' 2>/dev/null", "r")) {
        char buf[1024] = {};
        size_t n = fread(buf, 1, sizeof buf - 1, p);
        pclose(p);
        std::string answer(buf, n);
        // Searching from the right splits at the index even if the path itself contains a bar.
        if (auto bar = answer.rfind('|'); bar != std::string::npos)
            candidates.push_back({answer.substr(0, bar), std::atoi(answer.c_str() + bar + 1)});
    }
    candidates.push_back({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2});
    candidates.push_back({"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0});
    for (const FontFile& f : candidates)
        if (Drawable(f.path.c_str(), f.face)) {
            out = f;
            return true;
        }
    error = "no Chinese font found: install fonts-noto-cjk (fontconfig names no face of 'Noto Sans CJK SC')";
    return false;
}

TextCache::~TextCache() {
    // Needs the GL context still current and, for the fonts below, SDL_ttf still initialised.
    for (auto& [key, t] : textures_) gl::DeleteTextures(1, &t.id);
    for (auto& [px, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextCache::Font(int px) {
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(font_.path.c_str(), px, font_.face);
    // A failed open is stored as null too, so the file is not tried again for that size.
    fonts_[px] = f;
    return f;
}

int TextCache::LineHeight(int px) {
    TTF_Font* f = Font(px);
    return f ? TTF_FontLineSkip(f) : px;
}

int TextCache::Measure(const std::string& token, int px) {
    std::string key = Key(token, px);
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    int w = 0, h = 0;
    if (TTF_Font* f = Font(px)) TTF_SizeUTF8(f, token.c_str(), &w, &h);
    // Clearing everything costs only new measurements, because widths are handed out by value.
    if (widths_.size() > 20000) widths_.clear();  // bounded: the game's texts use few distinct tokens
    widths_[key] = w;
    return w;
}

const TextCache::Texture* TextCache::Get(const std::string& text, int px) {
    if (text.empty()) return nullptr;
    std::string key = Key(text, px);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        TTF_Font* f = Font(px);
        SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        // Nothing is cached on failure, so the next call tries again.
        if (!rgba) return nullptr;
        Texture t;
        t.w = rgba->w;
        t.h = rgba->h;
        gl::GenTextures(1, &t.id);
        gl::BindTexture(GL_TEXTURE_2D, t.id);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // SDL may pad its rows, and GL counts the row length in pixels: a pitch of 48 bytes is 12
        // pixels, even if the text is only 10 wide.
        gl::PixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.w, t.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
        // Unpack state belongs to the context, so a leftover row length would skew later uploads.
        gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        SDL_FreeSurface(rgba);
        it = textures_.emplace(key, t).first;
    }
    it->second.used = frame_;
    return &it->second;
}

const std::vector<TextCache::Line>& TextCache::LayOut(const std::string& text, int px, float width,
                                                      engine::Color color) {
    char head[96];
    // Colour is part of the key because the stored pieces carry it: the same text in another base
    // colour needs its own entry.
    std::snprintf(head, sizeof head, "%d|%d|%.3f,%.3f,%.3f,%.3f|", px, static_cast<int>(width), color.r,
                  color.g, color.b, color.a);
    std::string key = head + text;
    auto it = paragraphs_.find(key);
    if (it == paragraphs_.end()) {
        // Every run's units in one row, wrapped together: a line may break inside a run or between
        // two, and the rules of where it may break look across runs.
        std::vector<std::string> units;
        std::vector<float> widths;
        std::vector<engine::Color> colors;
        for (TextRun& run : ParseRichText(text, color))
            for (std::string& unit : BreakUnits(run.text)) {
                widths.push_back(unit == "\n" ? 0.0f : static_cast<float>(Measure(unit, px)));
                units.push_back(std::move(unit));
                colors.push_back(run.color);
            }
        std::vector<size_t> starts = BalancedLineStarts(units, widths, width);
        // The end marker lets each line span two neighbouring starts: {0, 5} with 9 units becomes
        // {0, 5, 9}, giving units 0 to 4 and 5 to 8.
        starts.push_back(units.size());
        Paragraph p;
        for (size_t l = 0; l + 1 < starts.size(); ++l) {
            auto& pieces = p.lines.emplace_back().pieces;
            for (size_t i = starts[l]; i < starts[l + 1]; ++i) {
                // A newline counts for the line breaking but has no glyph, so it is left out of
                // the pieces; a line holding only that stays empty.
                if (units[i] == "\n") continue;
                // Neighbouring units of one colour are joined, so a line needs as few pieces as
                // its colour changes allow.
                if (!pieces.empty() && pieces.back().color == colors[i])
                    pieces.back().text += units[i];
                else
                    pieces.push_back({units[i], colors[i]});
            }
        }
        it = paragraphs_.emplace(std::move(key), std::move(p)).first;
    }
    it->second.used = frame_;
    return it->second.lines;
}

void TextCache::EndFrame() {
    ++frame_;
    // With a sweep on each 60th frame, an entry goes after 301 to 360 idle frames: one last used
    // at frame 0 survives the sweep at 300 and goes at 360.
    if (frame_ % 60 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.used > kKeepFrames) {
            // The entry holds the only copy of the texture's id, so GL must free it before the
            // erase.
            gl::DeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    // Paragraphs own no GL objects, so erasing them is enough.
    std::erase_if(paragraphs_, [this](const auto& kv) { return frame_ - kv.second.used > kKeepFrames; });
}

}  // namespace window
