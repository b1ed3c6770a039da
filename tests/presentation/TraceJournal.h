#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/events/Event.h"
#include "platform/core/PlatformCalls.h"

namespace testsupport {

// One ordered journal of what a test observes: every platform call, as
// "<operation> <args as JSON>", and the records of the types it is asked to
// watch, as "<record name>" or "<record name> <detail>". Both go to the same
// list, so a test asserts their order. The observer and the listeners are
// removed when the journal ends.
class TraceJournal {
public:
    TraceJournal() {
        platform::SetPlatformCallObserver([this](std::string_view operation, const nlohmann::ordered_json& args) {
            lines.push_back(std::string(operation) + " " + args.dump());
        });
    }
    ~TraceJournal() {
        platform::SetPlatformCallObserver(nullptr);
        for (auto& remove : removers_) remove();
    }
    TraceJournal(const TraceJournal&) = delete;
    TraceJournal& operator=(const TraceJournal&) = delete;

    // Journals every record of type T, with `detail` of it when given.
    template <class T>
    void Watch(std::function<std::string(const T&)> detail = nullptr) {
        auto& listener = Keep<T>([this, detail](const T& record) {
            lines.push_back(std::string(T::RecordName) + (detail ? " " + detail(record) : std::string()));
        });
        T::AddListener(sr::Callback<T>::Of(&listener));
        removers_.push_back([&listener] { T::RemoveListener(sr::Callback<T>::Of(&listener)); });
    }

    // The lines that start with `prefix`.
    std::vector<std::string> Starting(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        }
        return found;
    }

    std::vector<std::string> lines;

private:
    template <class T>
    std::function<void(const T&)>& Keep(std::function<void(const T&)> listener) {
        auto holder = std::make_shared<std::function<void(const T&)>>(std::move(listener));
        kept_.push_back(holder);
        return *holder;
    }

    std::list<std::shared_ptr<void>> kept_;
    std::vector<std::function<void()>> removers_;
};

}  // namespace testsupport
