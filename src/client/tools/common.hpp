#pragma once
// common: UTF-8 text measures and cutting, splitting, display-tree clean-up
// and existence tests, callback and touch helpers, URL encoding and random ids.
// Texts are UTF-8 byte strings; a character is one UTF-8 sequence. Invalid UTF-8 is
// measured and cut byte by byte by the same rules and never read past its end.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/util/langRandom.hpp"
#include "engine/display.hpp"
#include "engine/resources.hpp"

namespace common {

using json = nlohmann::json;

// The number of characters: the count of bytes not in 128..193.
size_t ulen(std::string_view text);
// The display width by steps: a byte up to 190 advances 1, above 190 advances 2; each
// step counts 1 (ASCII and two-byte characters 1, Chinese characters 2, four-byte 3).
size_t wlen(std::string_view text);
// The characters: each a lead byte 0..127 or 194..244 with the continuation bytes
// (128..191) that follow it. Other bytes (stray continuations, 192, 193, 245..255) are
// not part of any character and are left out.
std::vector<std::string> ustring(std::string_view text);
// Pieces between occurrences of the separator (plain text); empty pieces stay and the
// piece after the last separator is always appended. An empty separator gives the text
// as one piece.
std::vector<std::string> split(std::string_view text, std::string_view separator);
// The text in pieces of a display width. A width of 0 or less, which no piece could
// fill, gives pieces of one character each.
std::vector<std::string> cut(std::string_view text, double width);

// The platform's bold system font: the font store falls back to the bundled CJK font.
inline constexpr const char* kSystemFontBold = "native.systemFontBold";
// The text broken into lines no wider than maxWidth as the measurer measures them in
// the font and size. An empty text gives no lines.
std::vector<std::string> uWidth(engine::TextMeasurer& measurer, std::string_view text, double maxWidth,
                                double fontSize, const std::string& font = kSystemFontBold);

// The URL up to and including the first "/" found from its 10th byte on, and the rest,
// which ends at the byte position equal to the URL's character count. Without such a
// slash: the URL and "".
std::pair<std::string, std::string> getUrl(std::string_view url);
// True on iOS: the platform name is "iPhone OS".
bool isIphoneOS(std::string_view platformName);
// The model when it is one of the known device models; nothing otherwise.
std::optional<std::string> deviceType(std::string_view model);
// The number minus its floored remainder modulo 1: the floor (-2.5 gives -3).
double getIntPart(double v);

// True for a display object that was not removed (marked dead); false for nothing.
bool isExist(const engine::DisplayObject* obj);
template <class T>
bool isExist(const std::shared_ptr<T>& obj) { return isExist(static_cast<const engine::DisplayObject*>(obj.get())); }
template <class T>
bool isExist(const std::weak_ptr<T>& obj) { return isExist(obj.lock()); }
// Removes a group's children, last to first, recursively; with mode 1 also the object
// itself (marked dead). Nothing when the object does not exist. The stage itself is
// never removed (mode 1 on the stage empties it).
void cleanGroups(engine::DisplayObject* obj, int mode = 1);
template <class T>
void cleanGroups(const std::shared_ptr<T>& obj, int mode = 1) { cleanGroups(static_cast<engine::DisplayObject*>(obj.get()), mode); }

// Standard Base64 with "=" padding.
std::string str2base64(std::string_view text);
// The texts inside each balanced pair of square brackets, in order (a nested pair
// belongs to its outer pair; an unmatched "[" is passed over).
std::vector<std::string> getNumInString(std::string_view text);
// Every "[key]" becomes "[value]" for each key of the table (an object; values read as
// text); keys are taken in the table's order.
std::string sbuNumtoString(std::string_view text, const json& table);

// A new list in random order: while elements are left, a position is drawn uniformly
// (random(count)) and that element is moved from the given list to the result, so the
// given list ends empty.
template <class T>
std::vector<T> shuffle(std::vector<T>& list, client::LangRandom& rnd) {
    std::vector<T> out;
    out.reserve(list.size());
    while (!list.empty()) {
        size_t i = static_cast<size_t>(rnd.random(static_cast<double>(list.size())));
        if (i < 1 || i > list.size()) i = list.size();
        out.push_back(std::move(list[i - 1]));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
    return out;
}

// tryCall: calls an optional callback when it is set; a result comes back as an
// optional value (empty when nothing was called).
template <class F>
bool isCallable(const F& f) {
    if constexpr (std::is_pointer_v<F>) return f != nullptr;
    else if constexpr (requires { static_cast<bool>(f); }) return static_cast<bool>(f);
    else return true;
}
template <class F, class... A>
auto tryCall(const F& f, A&&... args) {
    using R = std::invoke_result_t<const F&, A...>;
    if constexpr (std::is_void_v<R>) {
        if (isCallable(f)) f(std::forward<A>(args)...);
    } else {
        if (isCallable(f)) return std::optional<R>(f(std::forward<A>(args)...));
        return std::optional<R>{};
    }
}

// The object answers every tap and touch as handled: nothing beneath receives them.
void setNoReturn(engine::DisplayObject* obj);
// Calls fn on every leaf of the object's tree (children last to first, groups
// recursively; groups are not passed). A leaf given as the object is passed itself.
void forEachGroup(engine::DisplayObject* obj, const std::function<void(engine::DisplayObject&)>& fn);

// Bytes other than ASCII letters, digits, ".", "-" and " " become "%XX" (upper-case
// hex); then spaces become "+".
std::string urlEncode(std::string_view text);
// "%XX" (either case) becomes that byte and "+" becomes a space (the inverse of
// urlEncode, so that a decoded text round-trips). A "%" without two hex digits stays.
std::string urlDecode(std::string_view text);
// A random id of 26 characters: 32 symbols of "0-9a-f" are drawn; the first 22 are
// written as 8-4-4-4-2 groups joined by "-", the last 10 are drawn and not used.
std::string generalGUID(client::LangRandom& rnd);

}  // namespace common
