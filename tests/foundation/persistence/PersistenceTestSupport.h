#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/events/FoundationRecords.h"
#include "foundation/persistence/Prefs.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace sr::persistence_test {

// Counts the records of type T dispatched while it lives.
template <class T>
class RecordCounter {
public:
    RecordCounter() { T::AddListener(Callback<T>::template Of<&RecordCounter::On>(this)); }
    ~RecordCounter() { T::RemoveListener(Callback<T>::template Of<&RecordCounter::On>(this)); }
    RecordCounter(const RecordCounter&) = delete;
    RecordCounter& operator=(const RecordCounter&) = delete;

    int count = 0;
    std::vector<std::shared_ptr<sr::Savable>> savables;

private:
    void On(const T& record) {
        ++count;
        if constexpr (std::is_same_v<T, SavableChanged>) savables.push_back(record.Savable);
    }
};

// Every test starts and ends with an empty in-memory store; the game's sets
// (process-wide) reload empty from it. Warnings are collected, not echoed.
class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false, false);
        Prefs::DeleteAll();
        log_ = std::make_unique<testsupport::LogCapture>();
    }
    void TearDown() override {
        log_.reset();
        Prefs::DeleteAll();
        platform::Log::SetEcho(true, false);
    }

    const std::vector<std::string>& Warnings() const { return log_->lines; }
    void ClearWarnings() { log_->lines.clear(); }

private:
    std::unique_ptr<testsupport::LogCapture> log_;
};

// The stored text of a set with these elements, built with nlohmann/json's own
// writer: an object member becomes "Dictionary", anything else "Value".
inline std::string ExpectedText(const std::vector<std::pair<std::string, nlohmann::ordered_json>>& elements) {
    nlohmann::ordered_json set = nlohmann::ordered_json::array();
    for (const auto& [className, value] : elements) {
        nlohmann::ordered_json element = nlohmann::ordered_json::object();
        element["$type"] = className + ", StoreRun";
        element[value.is_object() ? "Dictionary" : "Value"] = value;
        set.push_back(std::move(element));
    }
    return set.dump(2);
}

}  // namespace sr::persistence_test
