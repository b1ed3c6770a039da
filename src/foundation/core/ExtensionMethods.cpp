/*
 * Carries out the non-template helpers: number texts, line removal, checked rounding to int,
 * powers of two, an orthographic camera's box and list positions. The three float roundings pass
 * through ToIntChecked, the number texts come from Culture, and the list inserts in the header
 * rely on InsertPosition. Values outside a helper's range are refused with an exception before
 * they reach a cast, a division or a list.
 */
#include "foundation/core/ExtensionMethods.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "foundation/core/Culture.h"
#include "platform/core/Device.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace sr {

namespace {

// A whole float as an int, or a refusal naming the operation.
int ToIntChecked(float whole, const char* operation, float value) {
    // 2^31 is exactly representable; every float below it and >= -2^31 fits.
    constexpr float limit = 2147483648.0f;
    // The test precedes the cast because converting NaN or an out-of-range float to int is
    // undefined. -2^31 itself passes, being the smallest int.
    if (std::isnan(whole) || whole >= limit || whole < -limit) {
        throw std::out_of_range(std::string("ExtensionMethods::") + operation + ": " + std::to_string(value) +
                                " has no int value");
    }
    return static_cast<int>(whole);
}

}  // namespace

std::string ExtensionMethods::ToGuiString(float value) { return Culture::Current().FormatNumber(value, 1); }

std::string ExtensionMethods::RemoveFirstLines(std::string_view text, int linesToRemoveNum) {
    std::string result;
    int skipped = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t stop = text.find_first_of(NewLine, start);
        const std::size_t end = stop == std::string_view::npos ? text.size() : stop;
        // Empty lines are neither kept nor counted as skipped: "a\n\nb\nc" with 1 gives "b\nc".
        if (end > start) {
            if (skipped < linesToRemoveNum) {
                ++skipped;
            } else {
                if (!result.empty()) result += NewLine;
                result += text.substr(start, end - start);
            }
        }
        if (stop == std::string_view::npos) break;
        start = stop + 1;
    }
    return result;
}

int ExtensionMethods::RoundToInt(float value) {
    return ToIntChecked(static_cast<float>(MathUtils::RoundHalfToEven(value)), "RoundToInt", value);
}

int ExtensionMethods::CeilToInt(float value) { return ToIntChecked(std::ceil(value), "CeilToInt", value); }

int ExtensionMethods::FloorToInt(float value) { return ToIntChecked(std::floor(value), "FloorToInt", value); }

int ExtensionMethods::CeilPower2(int value) {
    // Also keeps negative values from the unsigned cast, where they would turn into huge numbers.
    if (value < 2) return 1;
    constexpr int largest = 1 << 30;
    // Above 2^30 the next power is 2^31, which fits the unsigned type but not the int returned.
    if (value > largest) {
        throw std::overflow_error("ExtensionMethods::CeilPower2: " + std::to_string(value) +
                                  " is above the largest power of two an int holds");
    }
    return static_cast<int>(std::bit_ceil(static_cast<std::uint32_t>(value)));
}

int ExtensionMethods::FloorPower2(int value) {
    if (value <= 0) return 1;
    return static_cast<int>(std::bit_floor(static_cast<std::uint32_t>(value)));
}

Bounds ExtensionMethods::GetOrthographicBounds(const platform::Camera& camera) {
    const int screenHeight = platform::Device::ScreenHeight();
    if (screenHeight <= 0) throw std::domain_error("ExtensionMethods::GetOrthographicBounds: the screen has no height");
    const float aspect = static_cast<float>(platform::Device::ScreenWidth()) / static_cast<float>(screenHeight);
    const float height = camera.orthographicSize * 2.0f;
    Bounds bounds;
    bounds.center = camera.transform().position();
    // Extents are half sizes: orthographicSize 5 on a 1920 x 1080 screen gives height 10 and
    // extents of about 8.89, 5 and 100.
    bounds.extents = {height * aspect * 0.5f, height * 0.5f, 100.0f};
    return bounds;
}

std::string ExtensionMethods::ToCurrencyString(double amount, std::string_view isoCurrencyCode) {
    if (const std::optional<Culture> culture = Culture::UsingCurrency(isoCurrencyCode)) {
        return culture->FormatCurrency(amount);
    }
    // Without a matching culture the amount appears with no symbol or code.
    return Culture::Current().FormatNumber(amount, 2);
}

std::size_t ExtensionMethods::InsertPosition(std::size_t size, int index) {
    // An `index` equal to `size` is accepted and means the end of the list.
    if (index < 0 || static_cast<std::size_t>(index) > size) {
        throw std::out_of_range("ExtensionMethods: position " + std::to_string(index) + " is outside a list of " +
                                std::to_string(size));
    }
    return static_cast<std::size_t>(index);
}

}  // namespace sr
