/*
 * Decides which integer codes are real keys and gives each key a readable name. Both functions
 * look in the named-key table first and then fall back to code ranges, so a key added outside
 * those ranges needs a row in the table before KeyExists accepts it.
 */
#include "engine/input/key_code.h"

#include <array>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace ambrel {

namespace {

using K = KeyCode;

// Keys whose name is not simply their character.
constexpr std::array<std::pair<KeyCode, std::string_view>, 35> kNamedKeys{{
    {K::None, "None"},
    {K::Backspace, "Backspace"},
    {K::Tab, "Tab"},
    {K::Return, "Return"},
    {K::Pause, "Pause"},
    {K::Escape, "Escape"},
    {K::Space, "Space"},
    {K::Delete, "Delete"},
    {K::KeypadPeriod, "Keypad ."},
    {K::KeypadDivide, "Keypad /"},
    {K::KeypadMultiply, "Keypad *"},
    {K::KeypadMinus, "Keypad -"},
    {K::KeypadPlus, "Keypad +"},
    {K::KeypadEnter, "Keypad Enter"},
    {K::KeypadEquals, "Keypad ="},
    {K::Up, "Up"},
    {K::Down, "Down"},
    {K::Right, "Right"},
    {K::Left, "Left"},
    {K::Insert, "Insert"},
    {K::Home, "Home"},
    {K::End, "End"},
    {K::PageUp, "Page Up"},
    {K::PageDown, "Page Down"},
    {K::NumLock, "Num Lock"},
    {K::CapsLock, "Caps Lock"},
    {K::ScrollLock, "Scroll Lock"},
    {K::RightShift, "Right Shift"},
    {K::LeftShift, "Left Shift"},
    {K::RightControl, "Right Ctrl"},
    {K::LeftControl, "Left Ctrl"},
    {K::RightAlt, "Right Alt"},
    {K::LeftAlt, "Left Alt"},
    {K::PrintScreen, "Print Screen"},
    {K::Menu, "Menu"},
}};

constexpr int32_t Code(KeyCode k) { return static_cast<int32_t>(k); }
constexpr int32_t kSpace = Code(K::Space);
constexpr int32_t kDelete = Code(K::Delete);

}  // namespace

// Takes any integer, such as a stored setting: 119 ('w') passes and 87 ('W') does not, since key
// events carry the lower-case code.
bool KeyExists(int32_t c) {
  // None has a row in the table for its name, so it must be turned away before the search.
  if (c == Code(K::None)) return false;
  for (auto& [k, name] : kNamedKeys) {
    if (Code(k) == c) return true;
  }
  // Printable keys report their lower-case character only.
  if (c >= kSpace && c <= kDelete) return c < 'A' || c > 'Z';
  return (c >= Code(K::Keypad0) && c <= Code(K::Keypad9)) || (c >= Code(K::F1) && c <= Code(K::F15));
}

std::string KeyName(KeyCode key) {
  for (auto& [k, name] : kNamedKeys) {
    if (k == key) return std::string(name);
  }
  const int32_t c = Code(key);
  // Letters are named in upper case, counted from A: the third letter is 'A' + 2, so "C".
  if (c >= Code(K::A) && c <= Code(K::Z)) return std::string(1, static_cast<char>('A' + c - Code(K::A)));
  // Other printable keys are named by their character.
  if (c > kSpace && c < kDelete) return std::string(1, static_cast<char>(c));
  if (c >= Code(K::Keypad0) && c <= Code(K::Keypad9)) return fmt::format("Keypad {}", c - Code(K::Keypad0));
  // F1 sits at offset 0, hence the + 1: offset 4 names F5.
  if (c >= Code(K::F1) && c <= Code(K::F15)) return fmt::format("F{}", c - Code(K::F1) + 1);
  // A code with no key still gets a text.
  return fmt::format("Key {}", c);
}

}  // namespace ambrel
