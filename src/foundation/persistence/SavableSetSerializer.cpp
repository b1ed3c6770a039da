// Writing goes straight to text (SavableJsonWriter). Reading streams the text
// through nlohmann/json's SAX parser, which does not recurse, instead of
// building a document: the reader holds one element at a time, keeps only the
// members a savable stores (the content of anything else is skipped, not
// kept), and stops at MaxDepth. So a deeply nested text cannot exhaust the
// stack, and every kind of damage ends in a reason the reader can report
// rather than an exception.
#include "foundation/persistence/SavableSetSerializer.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/persistence/Prefs.h"
#include "foundation/persistence/SavableFormatException.h"
#include "foundation/persistence/SavableJsonWriter.h"
#include "foundation/persistence/StoredElement.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace sr {

std::unique_ptr<const SavableSetSerializer::JsonSerializerSettings> SavableSetSerializer::jsonSerializerSettings;

namespace {

using json = nlohmann::json;

constexpr std::string_view TypeMember = "$type";
constexpr std::string_view ValueMember = "Value";
constexpr std::string_view DictionaryMember = "Dictionary";

std::string KindOf(json::value_t kind) { return std::string(StoredElement::KindName(kind)); }

// An element being read: its type marker and the members a savable may need.
struct Draft {
    std::optional<std::string> type;
    std::optional<json::value_t> typeKind;
    StoredElement members;
};

// What the container at each open level of the text is to the reader.
enum class Role { Set, Element, BadElement, Dictionary, Skip };

using Binder = SavableSetSerializer::MissingTypeSerializationBinder;
using ErrorHandler = bool (*)(const std::exception&);

// Walks a stored text event by event (see the comment at the top) and
// creates the savable of each element as soon as the element ends.
class SetReader final : public nlohmann::json_sax<json> {
public:
    SetReader(const Binder& binder, ErrorHandler handleError) : binder_(binder), handleError_(handleError) {}

    bool null() override { return Scalar(json(nullptr)); }
    bool boolean(bool value) override { return Scalar(json(value)); }
    bool number_integer(number_integer_t value) override { return Scalar(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Scalar(json(value)); }
    bool string(string_t& value) override { return Scalar(json(std::move(value))); }
    bool binary(binary_t&) override { return Scalar(json(json::value_t::binary)); }
    bool start_object(std::size_t) override { return Open(json::value_t::object); }
    bool start_array(std::size_t) override { return Open(json::value_t::array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        key_ = std::move(name);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        errorPosition_ = position;
        return false;
    }

    // Where the reading stopped, for a text that was refused.
    std::string Where() const {
        if (setClosed_) return "after the end of the set";
        std::string where = "in element " + std::to_string(elementIndex_);
        if (roles_.size() >= 2 && roles_[1] == Role::Element && draft_.type) {
            where += " (" + draft_.type->substr(0, draft_.type->find(", ")) + ")";
        }
        return where;
    }

    // Elements met, readable or not: whether anything was stored at all.
    std::size_t ElementsSeen() const { return elementIndex_; }

    // Why the whole text was refused, given the size of the text; empty when it was read.
    std::string Failure(std::size_t textSize) const {
        if (!failure_.empty()) return failure_;
        if (errorPosition_) {
            if (*errorPosition_ >= textSize) return "it ends before the JSON is complete";
            return "it is not valid JSON (at byte " + std::to_string(*errorPosition_) + ")";
        }
        return {};
    }

    Savables savables;
    std::size_t badElements = 0;
    std::string firstBadElement;

private:
    bool Scalar(json value) {
        if (roles_.empty()) return Refuse("it is " + KindOf(value.type()) + ", not an array");
        switch (roles_.back()) {
            case Role::Set: NoteBad(elementIndex_++, "it is " + KindOf(value.type()) + ", not an object"); break;
            case Role::Element: Member(std::move(value)); break;
            case Role::Dictionary: draft_.members.dictionary.emplace_back(std::move(key_), std::move(value)); break;
            case Role::BadElement:
            case Role::Skip: break;
        }
        return true;
    }

    bool Open(json::value_t kind) {
        if (roles_.size() >= static_cast<std::size_t>(SavableSetSerializer::MaxDepth)) {
            return Refuse("it nests deeper than " + std::to_string(SavableSetSerializer::MaxDepth) + " levels");
        }
        if (roles_.empty()) {
            if (kind != json::value_t::array) return Refuse("it is an object, not an array");
            roles_.push_back(Role::Set);
            return true;
        }
        switch (roles_.back()) {
            case Role::Set:
                if (kind == json::value_t::object) {
                    draft_ = Draft{};
                    roles_.push_back(Role::Element);
                } else {
                    NoteBad(elementIndex_++, "it is an array, not an object");
                    roles_.push_back(Role::BadElement);
                }
                return true;
            case Role::Element:
                if (key_ == DictionaryMember && kind == json::value_t::object) {
                    draft_.members.dictionaryKind = kind;
                    roles_.push_back(Role::Dictionary);
                    return true;
                }
                Member(json(kind));
                break;
            case Role::Dictionary: draft_.members.dictionary.emplace_back(std::move(key_), json(kind)); break;
            case Role::BadElement:
            case Role::Skip: break;
        }
        roles_.push_back(Role::Skip);
        return true;
    }

    bool Close() {
        const Role closed = roles_.back();
        roles_.pop_back();
        if (closed == Role::Element) FinishElement(elementIndex_++);
        if (closed == Role::Set) setClosed_ = true;
        return true;
    }

    // Creates the savable of the element just read, or notes why it cannot.
    void FinishElement(std::size_t index) {
        try {
            if (!draft_.type) {
                throw SavableFormatException(draft_.typeKind
                                                 ? "its $type is " + KindOf(*draft_.typeKind) + ", not a string"
                                                 : "it has no $type");
            }
            const std::string_view marker = *draft_.type;
            const std::size_t comma = marker.find(", ");
            const std::string_view typeName = marker.substr(0, comma);
            const std::string_view assemblyName =
                comma == std::string_view::npos ? std::string_view{} : marker.substr(comma + 2);
            std::shared_ptr<Savable> savable = binder_.BindToType(assemblyName, typeName)();
            savable->ReadStored(draft_.members);
            savables.push_back(std::move(savable));
        } catch (const std::exception& error) {
            if (!handleError_(error)) NoteBad(index, error.what());
        }
    }

    // A member of the element being read, named by key_. Null members are
    // ignored, like absent ones; other unknown members too.
    void Member(json value) {
        if (key_ == TypeMember) {
            draft_.typeKind = value.type();
            if (value.is_string()) {
                draft_.type = value.get<std::string>();
            } else {
                draft_.type.reset();
            }
        } else if (value.is_null()) {
            return;
        } else if (key_ == ValueMember) {
            draft_.members.value = std::move(value);
        } else if (key_ == DictionaryMember) {
            draft_.members.dictionaryKind = value.type();
        }
    }

    void NoteBad(std::size_t index, const std::string& why) {
        if (badElements++ == 0) firstBadElement = "element " + std::to_string(index) + ": " + why;
    }

    bool Refuse(std::string why) {
        failure_ = std::move(why);
        return false;
    }

    const Binder& binder_;
    const ErrorHandler handleError_;
    std::vector<Role> roles_;
    std::string key_;
    Draft draft_;
    std::size_t elementIndex_ = 0;
    std::string failure_;
    std::optional<std::size_t> errorPosition_;
    bool setClosed_ = false;
};

// A free key for the copy of a damaged text: "<key>.unreadable-<UTC time>".
std::string CopyKey(const std::string& key) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = key + ".unreadable-" + stamp;
    std::string copy = base;
    for (int n = 2; platform::PreferenceStore::Current().HasKey(copy); ++n) copy = base + "-" + std::to_string(n);
    return copy;
}

}  // namespace

SavableRegistry::Factory SavableSetSerializer::MissingTypeSerializationBinder::BindToType(
    std::string_view assemblyName, std::string_view typeName) const {
    SavableRegistry::Factory factory = binder != nullptr ? binder(assemblyName, typeName) : nullptr;
    if (factory == nullptr) throw MissingTypeException();
    return factory;
}

std::string SavableSetSerializer::PascalCaseNameContractResolver::ResolvePropertyName(
    std::string_view propertyName) const {
    std::string name(propertyName);
    const auto upper = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 ? static_cast<char>(std::toupper(byte)) : c;
    };
    if (name.size() < 2) {
        for (char& c : name) c = upper(c);
    } else {
        name[0] = upper(name[0]);
    }
    return name;
}

SavableSetSerializer::SavableSetSerializer(std::string key) : key(std::move(key)) { TryInitializeSerializer(); }

void SavableSetSerializer::TryInitializeSerializer() {
    if (jsonSerializerSettings != nullptr) return;
    jsonSerializerSettings = std::make_unique<const JsonSerializerSettings>(JsonSerializerSettings{
        MissingTypeSerializationBinder(&SavableRegistry::BindToType), PascalCaseNameContractResolver{}});
}

bool SavableSetSerializer::HandleDeserializationError(const std::exception& error) {
    return dynamic_cast<const MissingTypeException*>(&error) != nullptr;
}

void SavableSetSerializer::AppendText(const Savables& savables, std::string& out) const {
    SavableJsonWriter writer(out, jsonSerializerSettings->resolver);
    writer.BeginSet();
    for (const auto& savable : savables) {
        writer.BeginElement(savable->ClassName(), SavableRegistry::ModuleName);
        savable->WriteStored(writer);
        writer.EndElement();
    }
    writer.EndSet();
}

std::string SavableSetSerializer::ToText(const Savables& savables) const {
    std::string text;
    AppendText(savables, text);
    return text;
}

void SavableSetSerializer::Serialize(const Savables& savables) {
    buffer_.clear();
    AppendText(savables, buffer_);
    Prefs::SetString(key, buffer_);
    Prefs::Save();
}

Savables SavableSetSerializer::Deserialize(LoadReport* report) const {
    const std::string text = Prefs::GetString(key, "");
    LoadReport local;
    LoadReport& result = report != nullptr ? *report : local;
    Savables savables = Load(text, result);
    if (!result.problem.empty()) {
        // What cannot be read now may still be recovered by hand: the set's
        // next write replaces the text, so the text is kept under a key of its own.
        const std::string copy = CopyKey(key);
        Prefs::SetString(copy, text);
        Prefs::Save();
        platform::Log::Warning(result.problem + "; the stored text is kept under '" + copy + "'");
    }
    return savables;
}

Savables SavableSetSerializer::FromText(std::string_view text) const {
    LoadReport report;
    Savables savables = Load(text, report);
    if (!report.problem.empty()) platform::Log::Warning(report.problem);
    return savables;
}

Savables SavableSetSerializer::Load(std::string_view text, LoadReport& report) const {
    report = LoadReport{};
    if (text.empty()) return {};

    SetReader reader(jsonSerializerSettings->binder, &HandleDeserializationError);
    const bool parsed = json::sax_parse(text.begin(), text.end(), &reader);
    const std::string failure = reader.Failure(text.size());
    report.elements = reader.ElementsSeen();
    const std::string prefix = "[SavableSet] " + key + ": ";
    std::string skipped;
    if (reader.badElements > 0) {
        skipped = "skipped " + std::to_string(reader.badElements) + " unreadable element(s), first " +
                  reader.firstBadElement;
    }
    if (!parsed || !failure.empty()) {
        // The elements read before the damage are kept.
        report.damaged = true;
        report.problem = prefix + "the stored text is damaged " + reader.Where() + " (" +
                         (failure.empty() ? std::string("unreadable") : failure) + "); " +
                         std::to_string(reader.savables.size()) + " element(s) before it are kept" +
                         (skipped.empty() ? std::string() : ", " + skipped) +
                         ", and the set's next write replaces the text";
    } else if (!skipped.empty()) {
        report.damaged = true;
        report.problem = prefix + skipped + "; the set's next write leaves them out";
    }
    return std::move(reader.savables);
}

}  // namespace sr
