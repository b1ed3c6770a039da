#pragma once

// A small store scene for the gameplay tests: a pooler with the six pack
// pools and the dollar texts, the cart with its slot grid, the base with its
// checkout counter and drop area, the energy bar and the player. Objects are
// built inactive, given their fields, then activated, the way instantiation
// from an authored template wakes them. The fixture adds the level flow's
// manager, which the store reports its sales and taken goods to.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/ObjectPooler.h"
#include "foundation/events/Callback.h"
#include "foundation/events/Records.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/Prefs.h"
#include "gameplay/BaseContainer.h"
#include "gameplay/Cart.h"
#include "gameplay/DolarGainText.h"
#include "gameplay/EnergyBar.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PickupDisplay.h"
#include "gameplay/PickupPack.h"
#include "gameplay/PickupSpawner.h"
#include "gameplay/PlayerController.h"
#include "platform/core/Random.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/WorldText.h"
#include "support/EngineFixture.h"

namespace sr::gameplay_test {

// Keeps every record of type T dispatched while it lives; with `order`, also
// appends the record's name there, so several recorders share one timeline.
template <class T>
class Recorder {
public:
    explicit Recorder(std::vector<std::string>* order = nullptr) : order_(order) {
        T::AddListener(Callback<T>::Of(&listener_));
    }
    ~Recorder() { T::RemoveListener(Callback<T>::Of(&listener_)); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::vector<T> records;
    std::size_t size() const { return records.size(); }

private:
    std::vector<std::string>* order_;
    std::function<void(const T&)> listener_ = [this](const T& record) {
        records.push_back(record);
        if (order_ != nullptr) order_->emplace_back(T::RecordName);
    };
};

// Dollar value of each kind's pack template in these scenes.
inline int PackValue(PickupType type) { return 10 + 5 * static_cast<int>(type); }

struct StoreScene {
    platform::Handle<ObjectPooler> pooler;
    platform::Handle<Cart> cart;
    platform::Handle<PickupSpawner> spawner;
    platform::Handle<platform::WorldText> cartFullText;
    platform::Handle<platform::WorldText> moneyText;
    platform::Handle<BaseContainer> base;
    platform::Handle<platform::Transform> counter;
    platform::Handle<EnergyBar> energy;
    platform::Handle<platform::Slider> slider;
    platform::Handle<platform::GameObject> fillArea;
    platform::Handle<PlayerController> player;
    platform::Handle<platform::FloatingJoystick> joystick;
    platform::Handle<platform::Collider> playerCollider;
    platform::Handle<platform::Collider> cartCollider;
    platform::Handle<LevelManager> level;
};

// Pool templates, made afresh for each scene; the test fixture removes the
// templates a test made when the test ends.
inline std::vector<Pool> StorePools() {
    return [] {
        std::vector<Pool> made;
        for (int kind = 0; kind < PickupTypeCount; ++kind) {
            const auto type = static_cast<PickupType>(kind);
            platform::GameObject& pack = platform::Templates::Create(std::string(ToString(type)) + "Template");
            pack.AddComponent<PickupPack>(type, PackValue(type));
            made.push_back({std::string(ToString(type)), &pack, kind == 0 ? 400 : 80});
        }
        platform::GameObject& text = platform::Templates::Create("DolarGainText");
        text.AddComponent<platform::WorldText>();
        text.AddComponent<DolarGainText>();
        made.push_back({"DolarGainText", &text, 8});
        return made;
    }();
}

// Builds the store into `scene`. The player stands at the origin; the base's
// trigger volume is a 4 x 4 box centred at (20, 0, 0).
inline StoreScene BuildStore(platform::Scene& scene) {
    StoreScene store;
    store.pooler = &scene.CreateObject("Pooler").AddComponent<ObjectPooler>(StorePools());

    // The base comes first, so that it exists when the cart's unload reads it.
    platform::GameObject& baseObject = scene.CreateObject("Base");
    baseObject.SetActive(false);
    baseObject.transform().SetPosition(glm::vec3(20.0f, 0.0f, 0.0f));
    auto& volume = baseObject.AddComponent<platform::BoxCollider>();
    volume.SetSize(glm::vec3(4.0f, 1.0f, 4.0f));
    volume.SetIsTrigger(true);
    platform::GameObject& counter = scene.CreateObject("CheckoutCounter", &baseObject.transform());
    counter.transform().SetPosition(glm::vec3(22.0f, 0.0f, 0.0f));
    platform::GameObject& display = scene.CreateObject("CheckoutProgress", &baseObject.transform());
    display.AddComponent<platform::MeshRenderer>(platform::MeshKind::Cube,
                                                 std::make_shared<platform::Material>("Stripes", "Stripes"));
    auto& base = baseObject.AddComponent<BaseContainer>();
    base.checkoutCounter = &counter.transform();
    base.checkoutProgress = display.GetComponent<platform::MeshRenderer>();
    baseObject.SetActive(true);
    store.base = &base;
    store.counter = &counter.transform();

    platform::GameObject& dropA = scene.CreateObject("DropA");
    dropA.transform().SetPosition(glm::vec3(21.0f, 1.0f, -1.0f));
    platform::GameObject& dropB = scene.CreateObject("DropB");
    dropB.transform().SetPosition(glm::vec3(21.0f, 1.0f, 1.0f));

    platform::GameObject& bar = scene.CreateObject("EnergyBar");
    bar.SetActive(false);
    auto& slider = bar.AddComponent<platform::Slider>();
    platform::GameObject& fill = scene.CreateObject("Fill", &bar.transform());
    auto& energy = bar.AddComponent<EnergyBar>();
    energy.slider = &slider;
    energy.fillArea = &fill;
    bar.SetActive(true);
    store.energy = &energy;
    store.slider = &slider;
    store.fillArea = &fill;

    platform::GameObject& stick = scene.CreateObject("Joystick");
    store.joystick = &stick.AddComponent<platform::FloatingJoystick>();

    platform::GameObject& playerObject = scene.CreateObject("Player");
    playerObject.SetActive(false);
    playerObject.SetTag("Player");
    playerObject.AddComponent<platform::Rigidbody>().SetFreezeRotation(true);
    store.playerCollider = &playerObject.AddComponent<platform::SphereCollider>();
    playerObject.AddComponent<platform::Animator>();
    auto& player = playerObject.AddComponent<PlayerController>();
    player.joystick = store.joystick;
    player.animator = playerObject.GetComponent<platform::Animator>();

    platform::GameObject& cartObject = scene.CreateObject("Cart", &playerObject.transform());
    cartObject.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 1.0f));
    auto& cartCollider = cartObject.AddComponent<platform::SphereCollider>();
    cartCollider.SetRadius(0.6f);
    store.cartCollider = &cartCollider;
    platform::GameObject& anchor = scene.CreateObject("PickupSpawn", &cartObject.transform());
    anchor.transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    platform::GameObject& fullLabel = scene.CreateObject("CartFullText", &cartObject.transform());
    platform::GameObject& moneyLabel = scene.CreateObject("MoneyText", &cartObject.transform());
    fullLabel.SetActive(false);
    moneyLabel.SetActive(false);
    auto& spawner = cartObject.AddComponent<PickupSpawner>();
    spawner.pickupSpawn = &anchor.transform();
    auto& cart = cartObject.AddComponent<Cart>();
    cart.pickupSpawner = &spawner;
    cart.shopCart = &cartObject.transform();
    cart.pickupDestination = &anchor.transform();
    cart.startPos = {&dropA.transform(), &dropB.transform()};
    cart.cartFullText = &fullLabel.AddComponent<platform::WorldText>();
    cart.moneyText = &moneyLabel.AddComponent<platform::WorldText>();
    playerObject.SetActive(true);
    store.player = &player;
    store.cart = &cart;
    store.spawner = &spawner;
    store.cartFullText = cart.cartFullText;
    store.moneyText = cart.moneyText;
    return store;
}

// A fresh engine, an empty preference store, seeded draws, and a store
// whose level manager starts the level with `startCount` goods.
class StoreFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        platform::Random::Seed(7);
        platform::Input::Reset();
        log_ = std::make_unique<testsupport::LogCapture>();
    }
    void TearDown() override {
        log_.reset();
        EngineFixture::TearDown();
        platform::Input::Reset();
        Prefs::DeleteAll();
    }

    // Loads scene 0 with the store and the level manager; `extra` adds to the scene.
    StoreScene LoadStore(const std::function<void(platform::Scene&, StoreScene&)>& extra = {}) {
        auto built = std::make_shared<StoreScene>();
        Load([this, built, extra](platform::Scene& scene) {
            *built = BuildStore(scene);
            built->level = &AddLevelManager(scene, startCount);
            if (extra) extra(scene, *built);
        });
        return *built;
    }

    // The level manager of a store built by hand. It is disabled, so its
    // Start, which would spawn an authored level and count the shelf goods
    // found, never runs: the start count is given, and a test puts the goods
    // it makes on the manager's list itself. Its win sequence and its
    // records are the real ones.
    static LevelManager& AddLevelManager(platform::Scene& scene, int startCount) {
        auto& manager = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        manager.SetEnabled(false);
        manager.startCount = startCount;
        return manager;
    }

    // Gives the cart `count` goods of `type`, as the shelves would.
    static void Collect(int count, PickupType type) {
        for (int i = 0; i < count; ++i) PickupCollectionUpdated::Raise(type, platform::Handle<PickupDisplay>());
    }

    static int Currency() { return GameState::Default().Get<CurrencySavable>().Value(); }
    const std::vector<std::string>& Warnings() const { return log_->lines; }
    // Levels the manager's win sequence finished, half a second after each win.
    int Wins() const {
        int wins = 0;
        for (const LevelFinished& record : finished_.records) wins += record.LevelResult == LevelResult::Completed;
        return wins;
    }

    // The start count the level manager of the next LoadStore is given.
    int startCount = 10;

private:
    std::unique_ptr<testsupport::LogCapture> log_;
    Recorder<LevelFinished> finished_;
};

}  // namespace sr::gameplay_test
