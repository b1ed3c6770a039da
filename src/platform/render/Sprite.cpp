/*
 * Keeps a process-wide map from names to shared sprites; an entry holds its sprite, and through it
 * the texture, until it is replaced or erased. Find returns a bare pointer, good only while
 * something still holds that sprite.
 */
#include "platform/render/Sprite.h"

#include <map>

#include "platform/render/RenderBackend.h"

namespace platform {
namespace {
// std::less<> lets Find search by string_view without building a string.
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& spriteRegistry() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    return sprites;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, glm::vec4 rect, glm::vec2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    return sprite;
}

void Sprite::Register(const std::string& name, std::shared_ptr<Sprite> sprite) {
    // Registering null takes the name out.
    if (sprite == nullptr) {
        spriteRegistry().erase(name);
        return;
    }
    // Must come before the move below, which leaves `sprite` null.
    if (RenderBackend* backend = Graphics::backend()) backend->CreateSprite(name, *sprite);
    spriteRegistry()[name] = std::move(sprite);
}

const Sprite* Sprite::Find(std::string_view name) {
    const auto found = spriteRegistry().find(name);
    return found != spriteRegistry().end() ? found->second.get() : nullptr;
}

void Sprite::UnregisterAll() { spriteRegistry().clear(); }

}  // namespace platform
