#include "platform/render/Sprite.h"

#include <map>

#include "platform/render/RenderBackend.h"

namespace platform {
namespace {
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& registry() {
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
    if (sprite == nullptr) {
        registry().erase(name);
        return;
    }
    if (RenderBackend* backend = Graphics::backend()) backend->CreateSprite(name, *sprite);
    registry()[name] = std::move(sprite);
}

const Sprite* Sprite::Find(std::string_view name) {
    const auto found = registry().find(name);
    return found != registry().end() ? found->second.get() : nullptr;
}

void Sprite::UnregisterAll() { registry().clear(); }

}  // namespace platform
