#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Object.h"

namespace platform {

// Base of every design asset: an editor-authored data object that lives for
// the whole process once loaded (see Resources). Assets are loaded from the
// resources folder, so the name is the asset file's name; an asset built in
// code (tests, defaults) names itself with SetName.
class Asset : public Object {
public:
    ~Asset() override;

    // The asset's name: its file name without ".asset.json". Valid while the asset lives.
    std::string_view GetName() const override { return name_; }
    // Renames the asset; Resources calls it once after creating the asset.
    void SetName(std::string name) { name_ = std::move(name); }

    // How trace lines name the asset (its name unless a type says otherwise).
    virtual std::string TraceName() const { return name_; }

protected:
    Asset() = default;
    Asset(const Asset&) = default;

private:
    std::string name_;
};

}  // namespace platform
