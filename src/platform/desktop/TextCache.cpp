/*
 * Looks a text up by string, size, wrap width and alignment, and on a miss renders it with
 * SDL2_ttf, converts it to RGBA and uploads it as a GL texture. Fonts are opened per pixel size
 * and kept until Close. Get stamps an entry with the current frame number; EndFrame advances that
 * number and drops entries whose stamp is too old, so the ageing depends on EndFrame running once
 * a frame.
 */
#include "platform/desktop/TextCache.h"

#include "platform/desktop/GlApi.h"
#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/log/Log.h"

namespace platform::desktop {
namespace {
// Frames a text may go undrawn before its texture is freed: long enough for
// a panel that blinks, short enough that a rolling counter does not pile up.
constexpr std::uint64_t KeepFrames = 120;
}  // namespace

bool TextCache::Open(const std::filesystem::path& font) {
    fontPath_ = font;
    // One size is opened as a trial, so a bad path shows up here and not at the first text.
    if (FontFor(32) == nullptr) {
        Log::Warning("[TextCache] the font " + font.string() + " cannot be opened: " + TTF_GetError() +
                     "; texts are not drawn");
        return false;
    }
    return true;
}

void TextCache::Close() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture.id);
    entries_.clear();
    for (auto& [size, font] : fonts_) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    fonts_.clear();
}

_TTF_Font* TextCache::FontFor(int pixelSize) {
    const auto found = fonts_.find(pixelSize);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.string().c_str(), pixelSize);
    // A failed open is stored as null too, so the file is not tried again for that size until
    // Close.
    fonts_[pixelSize] = font;
    return font;
}

TextCache::Texture TextCache::Get(const std::string& text, int pixelSize, int wrapWidth, int align) {
    if (text.empty() || pixelSize <= 0) return {};
    // The cap comes before the key is built, so sizes 400 and 900 share one entry.
    pixelSize = std::min(pixelSize, 400);
    Key key{text, pixelSize, wrapWidth, align};
    const auto found = entries_.find(key);
    if (found != entries_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    Entry entry;
    entry.lastUsed = frame_;
    TTF_Font* font = FontFor(pixelSize);
    if (font != nullptr) {
        TTF_SetFontWrappedAlign(font, align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_LEFT);
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                              static_cast<Uint32>(std::max(wrapWidth, 0)));
        if (rendered != nullptr) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(rendered);
            if (rgba != nullptr) {
                glGenTextures(1, &entry.texture.id);
                glBindTexture(GL_TEXTURE_2D, entry.texture.id);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
                // GL counts the row length in pixels and SDL's pitch is in bytes, 4 to a pixel: a
                // pitch of 256 gives 64.
                glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
                // This is context-wide GL state; left set, it would skew later uploads from
                // tightly packed pixels.
                glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                entry.texture.size = {rgba->w, rgba->h};
                SDL_FreeSurface(rgba);
                ++rasterized_;
            }
        }
    }
    // Stored even when rendering failed, with id 0, so a text that cannot be drawn is not
    // attempted again at every request.
    entries_.emplace(std::move(key), entry);
    return entry.texture;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A text last asked for in frame 10 is kept while frame_ is at most 130 and freed when it
        // reaches 131.
        if (frame_ - it->second.lastUsed > KeepFrames) {
            if (it->second.texture.id != 0) glDeleteTextures(1, &it->second.texture.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::desktop
