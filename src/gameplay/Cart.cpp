/*
 * Turns goods taken from shelves into packs on the cart, and empties that load at the base or
 * after a paid revive. A PickupCollectionUpdated record leads through InstantiateCart and
 * SpawnPack into pickupDisplays, the list that unloading, summing and the failed-run code share. A
 * base visit walks a reversed copy of it, and each pack then flies in a routine of its own until
 * GetCurrencyFromPack is raised. The slot cursor x, y, z and isFull go together: filling the last
 * slot leaves the cursor past the grid, and isFull then keeps new goods out.
 */
#include "gameplay/Cart.h"

#include <algorithm>
#include <string>

#include "foundation/core/SaturatingMath.h"
#include "foundation/core/ObjectPooler.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/StoreRunRecords.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/VibrationsSettingSavable.h"
#include "gameplay/BaseContainer.h"
#include "gameplay/RequestFeedback.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace sr {
namespace {
constexpr std::string_view CartFullTweenId = "CartFullText";

// Packs whose handle no longer resolves count as nothing, and the sum saturates instead of
// overflowing.
int SumOfValues(const std::vector<platform::Handle<PickupPack>>& packs) {
    int sum = 0;
    for (const auto& pack : packs) {
        if (const PickupPack* alive = pack.Get()) sum = AddSaturated(sum, alive->value);
    }
    return sum;
}
}  // namespace

std::string_view Cart::PoolTag(PickupType type) { return ToString(type); }

void Cart::Awake() {
    instance = this;
    vegePackCounter = 0;
    // Animate multiplies the curve by this scale and returns to it, so it is read here before a
    // pop can have changed the transform.
    startScale = transform().localScale();
    subscriptions_.Add<&Cart::OnPickupCollectionUpdated>(this);
    subscriptions_.Add<&Cart::CartFullTextAnimation>(this);
    subscriptions_.Add<&Cart::CartFullStopAnimation>(this);
    subscriptions_.Add<&Cart::OnBaseVisited>(this);
    subscriptions_.Add<&Cart::OnBaseExit>(this);
    subscriptions_.Add<&Cart::SummaryCartAfterFailed>(this);
    subscriptions_.Add<&Cart::OnReviveUsed>(this);
}

platform::Transform* Cart::GetPickupDestination() {
    LevelProgressAdded::Raise(5, 0, 100);
    return pickupDestination.Get() != nullptr ? pickupDestination.Get() : &transform();
}

void Cart::OnPickupCollectionUpdated(const PickupCollectionUpdated& record) {
    const std::string_view tag = PoolTag(record.Type);
    if (tag.empty()) return;
    InstantiateCart(tag, record.Type);
}

void Cart::InstantiateCart(std::string_view poolName, PickupType type) {
    if (isFull) return;
    PickupSpawner* const spawner = pickupSpawner.Get();
    ObjectPooler* const pooler = ObjectPooler::instance.Get();
    if (spawner == nullptr || pooler == nullptr) {
        platform::Log::Warning("[Cart] No slot grid or object pooler; the good is lost");
        return;
    }
    // A negative cursor value becomes a huge index in this cast and so fails the range check
    // below.
    const auto layer = static_cast<std::size_t>(z);
    const auto row = static_cast<std::size_t>(y);
    const auto column = static_cast<std::size_t>(x);
    // The layer is tested before the row and the row before the column, because each test indexes
    // with the ones before it. A slot without a transform is refused as well, and the cursor does
    // not move in either case.
    if (layer >= spawner->packCollection.size() || row >= spawner->packCollection[layer].size() ||
        column >= spawner->packCollection[layer][row].size() ||
        spawner->packCollection[layer][row][column].Get() == nullptr) {
        platform::Log::Warning("[Cart] The slot cursor is outside the slot grid; the good is lost");
        return;
    }
    PlayPoofParticle();
    platform::Transform* const body = shopCart.Get() != nullptr ? shopCart.Get() : &transform();
    IPooledObject* const pooled =
        pooler->Instantiate(poolName, spawner->packCollection[layer][row][column]->position(), body->rotation(), body);
    // The cast gives null both when the pool returned nothing and when its object is not a pack.
    auto* const pack = dynamic_cast<PickupPack*>(pooled);
    if (pack == nullptr) {
        platform::Log::Warning("[Cart] Pool \"" + std::string(poolName) + "\" handed out no pack");
        return;
    }
    // Two food goods fill one slot: the odd-numbered ones are placed and hidden at once.
    bool skip = false;
    // The counter runs over food goods only. For five of them it reads 1 to 5, and the second and
    // fourth go through SpawnPack while the first, third and fifth take no slot.
    if (pack->type == PickupType::FoodPack) {
        ++vegePackCounter;
        skip = vegePackCounter % 2 == 1;
    }
    if (!skip) SpawnPack(*pack);
    // SpawnPack sets isBackContain, so this hides a pack that was not added to the load.
    if (!pack->isBackContain) pack->gameObject().SetActive(false);
    pack->type = type;
}

// Counts like an odometer: x carries into y and y into z. In a grid 3 wide, 2 high and 2 long, (2,
// 0, 0) is followed by (0, 1, 0) and (2, 1, 0) by (0, 0, 1). From (2, 1, 1) the cursor goes to (0,
// 0, 2), where z equals the length and the result is true. Without a spawner the grid counts as a
// single slot.
bool Cart::AdvanceCursor() {
    const PickupSpawner* const spawner = pickupSpawner.Get();
    const int width = spawner != nullptr ? spawner->width : 1;
    const int height = spawner != nullptr ? spawner->height : 1;
    const int length = spawner != nullptr ? spawner->length : 1;
    x += 1;
    if (x == width) {
        x = 0;
        y += 1;
    }
    if (y == height) {
        y = 0;
        z += 1;
    }
    return z == length;
}

void Cart::SpawnPack(PickupPack& pack) {
    if (AdvanceCursor()) {
        // Set before the event goes out, so a CartFull handler that looks at the cart already
        // finds it full. The pack that filled the last slot joins pickupDisplays only afterwards.
        isFull = true;
        RequestFeedback(FeedbackEventType::FullCapacity, 1.0f);
        CartFull::Raise();
    }
    pickupDisplays.emplace_back(&pack);
    pack.isBackContain = true;
    platform::RunAsync(ShowPackLater(platform::Handle<PickupPack>(&pack), platform::Handle<Cart>(this)), "Cart.SpawnPack");
}

platform::Routine Cart::ShowPackLater(platform::Handle<PickupPack> pack, platform::Handle<Cart> cart) {
    co_await platform::Delay(850);
    // A pack that left the load meanwhile (sold, or taken out by a revive) or
    // whose load a failed run has hidden stays as it is.
    if (!pack->isBackContain || cart->loadHidden_) co_return;
    pack->gameObject().SetActive(true);
}

void Cart::PlayPoofParticle() {
    platform::ParticleSystem* const effect = particle.Get();
    if (effect == nullptr) return;
    effect->gameObject().SetActive(true);
    effect->loop = true;
    platform::RunAsync(PoofSequence(particle), "Cart.PlayPoofParticle");
}

// The loop flag set by PlayPoofParticle keeps the effect running between goods that arrive close
// together. With goods at 0 and 200 ms the first sequence starts the effect at 500 ms, and the
// second finds it playing at 700 ms and does not restart it.
platform::Routine Cart::PoofSequence(platform::Handle<platform::ParticleSystem> effect) {
    co_await platform::Delay(500);
    if (!effect->isPlaying()) effect->Play();
    co_await platform::Delay(500);
    // It stops after its current cycle.
    effect->loop = false;
}

void Cart::SummaryCart() { valueOfCart = SumOfValues(pickupDisplays); }

void Cart::AnimateCart() { StartRoutine(Animate(), "Cart.Animate"); }

platform::Routine Cart::Animate() {
    float t = 0.0f;
    while (true) {
        // The end is tested before the next sample, so the last write is startScale itself and not
        // a curve value near it. With the default curve the cart is at 1.2 times startScale at
        // 0.15 s.
        if (t >= cartAnimationTime) {
            transform().SetLocalScale(startScale);
            co_return;
        }
        t += platform::Time::fixedDeltaTime();
        transform().SetLocalScale(cartAnimation.Evaluate(t) * startScale);
        co_await platform::WaitForFixedUpdate();
    }
}

void Cart::PlayEndParticle() {
    platform::ParticleSystem* const effect = endParticle.Get();
    if (effect == nullptr) return;
    effect->gameObject().SetActive(true);
    effect->Play();
}

void Cart::CartFullTextAnimation(const CartFull&) {
    platform::WorldText* const label = cartFullText.Get();
    if (label == nullptr) return;
    platform::Sequence pulse = platform::Sequence::Create(Ref());
    // No reference to the sequence is kept; this id is how CartFullStopAnimation finds it.
    pulse.SetId(CartFullTweenId);
    label->gameObject().SetActive(true);
    pulse.Append(platform::DOScale(label->transform(), 1.1f, 0.3f));
    pulse.Append(platform::DOScale(label->transform(), 1.0f, 0.3f));
    // A count of -1 repeats without end. One pulse takes 0.6 s, 0.3 s up to 1.1 and 0.3 s back to
    // 1.
    pulse.SetLoops(-1, platform::LoopType::Restart);
}

// Also runs when the cart was not full, since OnBaseVisited raises CartNotFull for any load that
// is not empty.
void Cart::CartFullStopAnimation(const CartNotFull&) {
    platform::TweenManager::KillById(CartFullTweenId);
    if (platform::WorldText* label = cartFullText.Get()) label->gameObject().SetActive(false);
}

void Cart::OnBaseVisited(const BaseVisited& record) {
    // A visit less than 2 s after the previous one is ignored.
    if (!canMoveItems) return;
    canMoveItems = false;
    // Summed before the unload starts, because MovePickups takes packs out of pickupDisplays as it
    // goes.
    SummaryCart();
    isAllowedToLose = false;
    pickupThrowOut = pickupDisplays;
    if (!pickupThrowOut.empty()) {
        // The last pack added leaves first.
        std::reverse(pickupThrowOut.begin(), pickupThrowOut.end());
        // The cursor returns to the first slot before the packs leave, so goods taken after the
        // unload fill the grid from its start.
        x = 0;
        y = 0;
        z = 0;
        // MovePickups takes the list by value and walks its own copy, so a later visit that
        // overwrites pickupThrowOut does not disturb a sequence still running.
        movePickups = StartRoutine(MovePickups(pickupThrowOut, record.Container), "Cart.MovePickups");
        movePickupsStarted = true;
        // Hides the label at once. isFull stays set until MovePickups ends or OnBaseExit clears
        // it, so a full cart takes no goods while it is still unloading.
        CartNotFull::Raise();
    }
    StartRoutine(Reset(), "Cart.Reset");
}

platform::Routine Cart::Reset() {
    co_await platform::WaitForSeconds(2.0f);
    canMoveItems = true;
}

// Hands over the packs in list order and starts a separate trip for each. For 12 live packs this
// takes six pairs, with return feedback at packs 4, 8 and 12, at pitches of about 0.914, 0.928 and
// 0.942, and a vibration at 6 and 12 if the setting is on. Dead handles still advance the count
// and the pitch.
platform::Routine Cart::MovePickups(std::vector<platform::Handle<PickupPack>> packs,
                                    platform::Handle<platform::Transform> container) {
    float pitch = 0.9f;
    int count = 0;
    for (const auto& handle : packs) {
        count += 1;
        pitch += 0.0035f;
        PickupPack* const pack = handle.Get();
        if (pack != nullptr) {
            // Taking the pack off the cart body keeps the cart's further movement from carrying it
            // along during its trip.
            if (platform::Transform* counter = container.Get()) pack->transform().SetParent(counter, true);
            if (count % 4 == 0) RequestFeedback(FeedbackEventType::ItemReturned, pitch);
            if (count % 6 == 0 && GameSettings::Default().Get<VibrationsSettingSavable>().Value()) {
                VibrationRequested::Raise(VibrationType::MediumImpact);
            }
            // Without two usable startPos transforms the pack ends where it began, so its first
            // leg only follows the height curve.
            glm::vec3 finish = pack->transform().position();
            if (startPos.size() >= 2 && startPos[0].Get() != nullptr && startPos[1].Get() != nullptr) {
                const glm::vec3 first = startPos[0]->position();
                finish = glm::vec3(first.x, first.y, platform::Random::Range(first.z, startPos[1]->position().z));
            } else {
                platform::Log::Warning("[Cart] The drop area needs two startPos transforms");
            }
            StartRoutine(MovePickupItemToCash(pack->transform().position(), finish, handle), "Cart.MovePickupItemToCash");
        }
        // Packs leave the load one by one and not in a single clear, so a sequence stopped by
        // OnBaseExit leaves the rest in pickupDisplays. Dead handles are dropped here too.
        const auto found = std::find(pickupDisplays.begin(), pickupDisplays.end(), handle);
        if (found != pickupDisplays.end()) pickupDisplays.erase(found);
        if (pack != nullptr) pack->isBackContain = false;
        // Two packs leave per frame.
        if (count % 2 == 0) co_await platform::NextFrame();
    }
    isFull = false;
    CartNotFull::Raise();
}

platform::Routine Cart::MovePickupItemToCash(glm::vec3 start, glm::vec3 finish, platform::Handle<PickupPack> pack) {
    float t = 0.0f;
    while (t < animationTime) {
        t += platform::Time::fixedDeltaTime();
        const float progress = std::min(t, 1.0f);
        // With the default curve the pack is half way and 1 unit above the straight line at t =
        // 0.5, and back on the line at its end at t = 1.
        pack->transform().SetPosition(start + (finish - start) * progress +
                                      glm::vec3(0.0f, pickupTrajectory.Evaluate(t), 0.0f));
        co_await platform::WaitForFixedUpdate();
    }
    // Counted when the first leg ends; the sale itself follows only after the second leg.
    if (BaseContainer* base = BaseContainer::instance.Get()) base->cartValue += pack->value;
    co_await MovePickupItem(finish, finish + glm::vec3(8.0f, 0.0f, 0.0f), *pack);
}

platform::Routine Cart::MovePickupItem(glm::vec3 start, glm::vec3 finish, PickupPack& pack) {
    // The handle is taken from the reference before the first wait, and the code after it goes
    // through the handle only.
    const platform::Handle<PickupPack> handle(&pack);
    float t = 0.0f;
    while (t < animationTime) {
        t += platform::Time::fixedDeltaTime();
        const float progress = std::min(t, 1.0f);
        handle->transform().SetPosition(start + (finish - start) * progress +
                                        glm::vec3(0.0f, pickupTrajectory.Evaluate(t), 0.0f));
        co_await platform::WaitForFixedUpdate();
    }
    // The record needs the pack's value and type, so it is raised before the pack is destroyed.
    GetCurrencyFromPack::Raise(handle->value, handle->type);
    handle->Destroy();
}

void Cart::OnBaseExit(const BaseExit&) {
    SummaryCart();
    if (movePickupsStarted) {
        isAllowedToLose = true;
        // Packs not handed over yet stay in the load; those handed over finish their trips.
        StopRoutine(movePickups);
    }
    // A stopped MovePickups never reaches its last lines, which would have cleared the full state,
    // so it is done here.
    if (isFull) {
        isFull = false;
        CartNotFull::Raise();
    }
}

void Cart::SummaryCartAfterFailed(const ContentsOfCart&) {
    platform::RunAsync(FailedRunSummary(platform::Handle<Cart>(this)), "Cart.SummaryCartAfterFailed");
}

platform::Routine Cart::FailedRunSummary(platform::Handle<Cart> cart) {
    const LevelStartRequested* const started = LevelStartRequested::Last();
    const int levelIndex = started != nullptr ? started->Index : 0;
    cart->valueOfCart = SumOfValues(cart->pickupDisplays);
    // Kept in a local because valueOfCart can be recomputed during the wait below, and the sum
    // paid must equal the sum shown.
    const int credited = cart->valueOfCart;
    cart->PlayEndParticle();
    // Set before the packs are hidden, so a ShowPackLater still waiting does not bring one back.
    cart->loadHidden_ = true;
    for (const auto& pack : cart->pickupDisplays) {
        if (PickupPack* alive = pack.Get()) alive->gameObject().SetActive(false);
    }
    if (platform::WorldText* label = cart->moneyText.Get()) {
        label->gameObject().SetActive(true);
        label->SetText("+" + std::to_string(credited) + "$");
        platform::DOScale(label->transform(), 1.1f, 0.25f);
    }
    // With 120 earned by sales and 30 in the cart, the label shows +30$, the currency grows by 30
    // and the score raised is 150.
    const int sum = AddSaturated(cart->roundCurrency, credited);
    // The run is over and the cart stands still: its score pops up where it stopped.
    const glm::vec3 stoppedAt = cart->transform().position();

    co_await platform::Delay(1000);

    // The goods still in the cart are paid for although the run failed.
    auto& currency = GameState::Default().Get<CurrencySavable>();
    currency.SetValue(AddSaturated(currency.Value(), credited));
    // The cart may be gone after the wait. The currency, the score and the level's end do not
    // depend on it; only the notes for a revive do. loadCredited_ is set after the payment and is
    // what lets OnReviveUsed empty the cart.
    if (Cart* alive = cart.Get()) {
        alive->creditedLoadValue_ = credited;
        alive->loadCredited_ = true;
    }
    ScoreAdded::Raise(sum, sum, stoppedAt);
    LevelFinished::Raise(levelIndex, LevelResult::Failed, 100);
}

void Cart::OnReviveUsed(const ReviveUsed&) {
    // The failed-run summary has paid for the load already: the run goes on
    // with an empty cart, the payment counted as this run's earnings and the
    // goods as sold, so a revived player can still reach the level's goal.
    if (!loadCredited_) return;
    // Cleared first, so another revive does nothing until a new failed-run summary has paid for a
    // load.
    loadCredited_ = false;
    // Counted while the packs still exist. A food pack stands for two goods, so three food packs
    // and two others give 3 x 2 + 2 = 8 points.
    int soldPoints = 0;
    for (const auto& pack : pickupDisplays) {
        if (const PickupPack* alive = pack.Get()) soldPoints += alive->type == PickupType::FoodPack ? 2 : 1;
    }
    // The packs leave the cart unseen: they were paid for, not sold at the checkout.
    for (const auto& pack : pickupDisplays) {
        if (PickupPack* alive = pack.Get()) {
            // Cleared so that a ShowPackLater still waiting for this pack leaves it alone.
            alive->isBackContain = false;
            alive->Destroy();
        }
    }
    pickupDisplays.clear();
    loadHidden_ = false;
    roundCurrency = AddSaturated(roundCurrency, creditedLoadValue_);
    creditedLoadValue_ = 0;
    valueOfCart = 0;
    x = 0;
    y = 0;
    z = 0;
    if (platform::WorldText* label = moneyText.Get()) label->gameObject().SetActive(false);
    if (isFull) {
        isFull = false;
        CartNotFull::Raise();
    }
    // CountSold can call the win, so it comes last, when the load, the cursor and the full state
    // are already those of an empty cart.
    if (BaseContainer* base = BaseContainer::instance.Get()) base->CountSold(soldPoints);
}

}  // namespace sr
