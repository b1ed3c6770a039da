/*
 * Keeps one queue of object copies per tag and serves a request by taking the front copy and
 * putting it back at the end, so copies A and B go out as A, B, A. Awake builds the queues, so
 * until it has run a request finds no tag. For on-demand pools, Instantiate and Reserve both ask
 * MayMakeAnother for room and let MakeCopy add the copy. They share the fresh count, which tells
 * how many copies at the queue's front are still unused.
 */
#include "foundation/core/ObjectPooler.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace sr {
namespace {
void Warn(const std::string& text) { platform::Log::Warning("[ObjectPooler] " + text); }
}  // namespace

void ObjectPooler::Awake() {
    instance = platform::Handle<ObjectPooler>(this);
    poolDictionary.clear();
    onDemand_.clear();
    platform::Scene* const scene = gameObject().scene();
    for (std::size_t index = 0; index < pools.size(); ++index) {
        const Pool& pool = pools[index];
        if (poolDictionary.count(pool.tag) != 0) {
            Warn("Pool " + std::to_string(index) + " uses the tag '" + pool.tag +
                 "' of an earlier pool and is ignored");
            continue;
        }
        // Creates the queue before the checks below, so a pool that makes no copies still has a
        // known tag: requests find it empty, and a later pool with that tag is still ignored.
        Queue& queue = poolDictionary[pool.tag];
        const platform::GameObject* const original = pool.template_.Get();
        if (original == nullptr) {
            Warn("Pool '" + pool.tag + "' has no template; it stays empty");
            continue;
        }
        if (pool.size < 0) {
            Warn("Pool '" + pool.tag + "' has the size " + std::to_string(pool.size) + "; it stays empty");
            continue;
        }
        if (pool.madeOnDemand) {
            onDemand_[pool.tag] = OnDemand{pool.template_, pool.size, 0, 0, pool.fullSize};
            continue;
        }
        for (int made = 0; made < pool.size; ++made) {
            platform::GameObject& copy = scene->Instantiate(*original, &transform());
            const platform::Handle<platform::GameObject> handle(copy);
            // The copy's own callbacks may destroy it; only live copies join the ring.
            if (handle.Alive()) handle->SetActive(false);
            if (handle.Alive()) queue.push_back(handle);
        }
    }
}

IPooledObject* ObjectPooler::Instantiate(std::string_view tag, glm::vec3 position, glm::quat rotation,
                                         platform::Transform* parent) {
    const std::string key(tag);
    auto found = poolDictionary.find(key);
    if (found == poolDictionary.end()) {
        Warn("Pool with tag '" + key + "' doesn't exist");
        return nullptr;
    }
    Queue& queue = found->second;
    auto lazy = onDemand_.find(key);
    OnDemand* const pending = lazy != onDemand_.end() ? &lazy->second : nullptr;
    // Repeats because dropping a destroyed copy can bring fresh to 0, and then a new copy may be
    // made before older ones are reused.
    while (true) {
        // Every copy made so far was handed out: the ring's next one is made now.
        if (pending != nullptr && pending->fresh == 0 && MayMakeAnother(*pending)) MakeCopy(*pending, queue);
        if (queue.empty() || queue.front().Alive()) break;
        queue.pop_front();
        // Fresh copies stand first, so while any are left the one just dropped was fresh.
        if (pending != nullptr && pending->fresh > 0) --pending->fresh;
        Warn("A copy of pool '" + key + "' was destroyed outside the pooler; " + std::to_string(queue.size()) +
             " copies are left");
    }
    if (queue.empty()) {
        Warn("Pool '" + key + "' has no copies to hand out");
        return nullptr;
    }

    const platform::Handle<platform::GameObject> handle = queue.front();
    // Out of the queue while its callbacks run, so a request for the same tag made from OnEnable
    // or OnPooled cannot get this copy again.
    queue.pop_front();
    if (pending != nullptr && pending->fresh > 0) --pending->fresh;
    platform::GameObject& copy = *handle;
    copy.transform().SetParent(parent);
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    // Activated only after it is placed, so OnEnable sees the new parent and position.
    copy.SetActive(true);
    // Its OnEnable may have destroyed it; then it is out of the ring.
    if (!handle.Alive()) return nullptr;
    IPooledObject* const pooled = copy.GetComponent<IPooledObject>();
    if (pooled != nullptr) pooled->OnPooled();
    queue.push_back(handle);
    return pooled;
}

void ObjectPooler::Reserve(std::string_view tag, int count) {
    const std::string key(tag);
    auto lazy = onDemand_.find(key);
    if (lazy == onDemand_.end()) return;
    Queue& queue = poolDictionary[key];
    OnDemand& pool = lazy->second;
    while (pool.made < count && MayMakeAnother(pool)) MakeCopy(pool, queue);
}

bool ObjectPooler::MayMakeAnother(OnDemand& pool) {
    if (pool.made < pool.size) return true;
    if (pool.fullSize) {
        // Moved out and cleared before the call, so it is asked only once. With size 3, an answer
        // of 10 raises the limit to 10, and an answer of 2 leaves it at 3.
        const std::function<int()> ask = std::move(pool.fullSize);
        pool.fullSize = nullptr;
        pool.size = std::max(pool.size, ask());
    }
    return pool.made < pool.size;
}

void ObjectPooler::MakeCopy(OnDemand& pool, Queue& queue) {
    // Counted before anything can fail, so a copy that could not be made still uses up its place
    // and the loop in Reserve ends.
    ++pool.made;
    const platform::GameObject* const original = pool.original.Get();
    platform::Scene* const scene = gameObject().scene();
    if (original == nullptr || scene == nullptr) return;
    platform::GameObject& copy = scene->Instantiate(*original, &transform());
    const platform::Handle<platform::GameObject> handle(copy);
    // The copy's own callbacks may destroy it; only live copies join the ring.
    if (handle.Alive()) handle->SetActive(false);
    if (!handle.Alive()) return;
    // Goes behind the fresh copies but ahead of the used ones: with B fresh and A used, C gives B,
    // C, A.
    queue.insert(queue.begin() + pool.fresh, handle);
    ++pool.fresh;
}

}  // namespace sr
