/*
 * Feeds attribute text through SetField into a struct that has one field of each supported kind,
 * and checks the values, the refusals and the error positions. Plain values are written at once,
 * while references are queued in a list and filled in by ResolvePending through a resolver from
 * the registry. The last test calls methods by name through the same type binding. All of it rests
 * on the Boost.Describe lists below: a member left out of them cannot be reached by name.
 */
#include "engine/content/describe.h"

#include <gtest/gtest.h>
#include <boost/describe/enum.hpp>

#include "engine/content/error.h"
#include "engine/content/registry.h"

namespace ambrel {
namespace {

// Values run from 0 to 3 in this order, and the tests rely on that when they read "3" as Water and
// refuse "999".
enum class Element { None, Fire, Plant, Water };
BOOST_DESCRIBE_ENUM(Element, None, Fire, Plant, Water)

struct Sprite {
  std::string atlasName;
};

// Shows that inherited fields are bound: "level" is set on an Everything through the base named in
// its describe list.
struct Base {
  int level = 0;
  BOOST_DESCRIBE_CLASS(Base, (), (), (), (level))
};

struct Everything : Base {
  bool flag = false;
  int8_t tiny = 0;
  uint8_t byte = 0;
  int32_t whole = 0;
  uint32_t count = 0;
  int64_t big = 0;
  uint64_t huge = 0;
  float ratio = 0;
  double price = 0;
  std::string title;
  Element element = Element::None;
  Vec2 offset{};
  Vec3 position{};
  Color32 tint{};
  Color color{};
  VertexGradient gradient{};
  std::vector<int> steps;
  std::vector<std::string> words;
  const Sprite* icon = nullptr;
  std::vector<const Sprite*> frames;
  // These two counters are left out of the describe list. They change through Click and Hurt, and
  // naming "clicks" as an attribute is an error.
  int clicks = 0;
  int damage = 0;

  void Click() { ++clicks; }
  void Hurt(int amount) { damage += amount; }

  // The lists are, in order, bases, methods, an empty one and fields. A new field has to be added
  // here as well as declared, or its attribute is refused.
  BOOST_DESCRIBE_CLASS(Everything, (Base), (Click, Hurt), (),
                       (flag, tiny, byte, whole, count, big, huge, ratio, price, title, element, offset,
                        position, tint, color, gradient, steps, words, icon, frames))
};

void Set(Everything& e, std::string_view attribute, std::string_view text,
         std::vector<PendingReference>& later) {
  SetField(BindingOf<Everything>(), "Everything", &e, attribute, text, {"test.xml", 7}, later, nullptr);
}

TEST(ContentBinding, ReadsEveryKindOfField) {
  Everything e;
  std::vector<PendingReference> later;
  // Many values sit at the edge of their type: -128 for int8_t, 255 for uint8_t, the largest
  // uint64_t, and 4000000000, which does not fit a signed 32-bit int. Spaces around a number are
  // dropped, but a string keeps its own.
  const std::pair<const char*, const char*> kAttributes[] = {
      {"level", "12"},
      {"flag", "true"},
      {"tiny", "-128"},
      {"byte", "255"},
      {"whole", " -7 "},
      {"count", "4000000000"},
      {"big", "-9000000000"},
      {"huge", "18446744073709551615"},
      {"ratio", "0.25"},
      {"price", "1e3"},
      {"title", " A; b "},
      {"element", "Plant"},
      {"offset", "1.5, -2"},
      {"position", "1,2,3"},
      {"tint", "#10203040"},
      {"color", "255,0,51"},
      {"steps", "1;2; 3"},
      {"words", "a;b c"},
      {"gradient", " #ff0000  1,2,3 #00ff0080 #000000 "},
  };
  for (auto [attribute, text] : kAttributes) Set(e, attribute, text, later);
  EXPECT_TRUE(later.empty());
  EXPECT_EQ(e.level, 12);
  EXPECT_TRUE(e.flag);
  EXPECT_EQ(e.tiny, -128);
  EXPECT_EQ(e.byte, 255);
  EXPECT_EQ(e.whole, -7);
  EXPECT_EQ(e.count, 4000000000u);
  EXPECT_EQ(e.big, -9000000000);
  EXPECT_EQ(e.huge, UINT64_MAX);
  EXPECT_EQ(e.ratio, 0.25f);
  EXPECT_EQ(e.price, 1000.0);
  EXPECT_EQ(e.title, " A; b ");
  EXPECT_EQ(e.element, Element::Plant);
  EXPECT_EQ(e.offset, Vec2(1.5f, -2.f));
  EXPECT_EQ(e.position, Vec3(1, 2, 3));
  EXPECT_EQ(e.tint, (Color32{0x10, 0x20, 0x30, 0x40}));
  // Channels are divided by 255, so 51 becomes 0.2, and a missing alpha becomes 1.
  EXPECT_EQ(e.color, (Color{1, 0, 0.2f, 1}));
  // Four colours separated by runs of spaces, each in hex or decimal form. Without an alpha part
  // it is 255; the 80 at the end of the third gives 128.
  EXPECT_EQ(e.gradient, (VertexGradient{{255, 0, 0, 255}, {1, 2, 3, 255}, {0, 255, 0, 128}, {0, 0, 0, 255}}));
  EXPECT_EQ(e.steps, (std::vector<int>{1, 2, 3}));
  // Semicolons separate list items and spaces do not, so "b c" stays one word.
  EXPECT_EQ(e.words, (std::vector<std::string>{"a", "b c"}));

  Set(e, "element", "3", later);
  Set(e, "tint", "#ffffff", later);
  Set(e, "flag", "0", later);
  // Empty text replaces the earlier 1, 2, 3 with an empty list, so setting a list does not append
  // to it. For a number, empty text is refused.
  Set(e, "steps", "", later);
  EXPECT_EQ(e.element, Element::Water);
  EXPECT_EQ(e.tint, (Color32{255, 255, 255, 255}));
  EXPECT_FALSE(e.flag);
  EXPECT_TRUE(e.steps.empty());
}

TEST(ContentBinding, RefusesWhatDoesNotFitTheField) {
  // The range cases lie just outside their type: 128 for int8_t and one above the largest
  // uint64_t. "1e39" fits a double but not a float, so it must fail on ratio. A gradient needs
  // exactly four colours, so three and five both fail.
  const std::pair<const char*, const char*> kBad[] = {
      {"flag", "yes"},
      {"tiny", "128"},
      {"byte", "-1"},
      {"whole", "12abc"},
      {"count", "1.5"},
      {"huge", "18446744073709551616"},
      {"ratio", "nan"},
      {"ratio", "1e39"},
      {"price", "inf"},
      {"element", "Ice"},
      {"element", "999"},
      {"offset", "1"},
      {"position", "1,2,x"},
      {"tint", "#12345"},
      {"tint", "1,2,256"},
      {"color", "#gg0000"},
      {"steps", "1;;2"},
      {"whole", ""},
      {"gradient", "#ff0000 #ff0000 #ff0000"},
      {"gradient", "#ff0000 #ff0000 #ff0000 #ff0000 #ff0000"},
      {"gradient", "#ff0000,#ff0000,#ff0000,#ff0000"},
      {"gradient", "#ff0000 #ff0000 #ff0000 red"},
  };
  for (auto [attribute, text] : kBad) {
    // A new object and list per case keep one refused value from affecting the next.
    Everything e;
    std::vector<PendingReference> later;
    try {
      Set(e, attribute, text, later);
      ADD_FAILURE() << attribute << "=\"" << text << "\" was accepted";
    } catch (const ContentError& error) {
      EXPECT_EQ(error.file(), "test.xml");
      EXPECT_EQ(error.line(), 7);
      EXPECT_EQ(error.name(), attribute);
    }
  }
  Everything e;
  std::vector<PendingReference> later;
  EXPECT_THROW(Set(e, "Level", "1", later), ContentError);   // names are exact
  EXPECT_THROW(Set(e, "clicks", "1", later), ContentError);  // not described
}

TEST(ContentBinding, ResolvesReferencesAfterTheLoadThroughTheRegisteredResolver) {
  Sprite sword{"sword"}, shield{"shield"};
  ContentRegistry registry;
  // The resolver hands out addresses of the two local sprites, and null for an unknown name is
  // what turns into the error checked at the end.
  registry.SetResolver<Sprite>([&](std::string_view name, const ResolveContext&) -> Sprite* {
    if (name == "sword") return &sword;
    return name == "shield" ? &shield : nullptr;
  });
  auto context = std::make_shared<ResolveContext>();
  // The context holds a plain pointer to the registry, so the registry must live until
  // ResolvePending has run.
  context->registry = &registry;

  Everything e;
  std::vector<PendingReference> later;
  auto bind = [&](const char* attribute, const char* text) {
    SetField(BindingOf<Everything>(), "Everything", &e, attribute, text, {"items.xml", 3}, later, context);
  };
  bind("icon", "sword");
  bind("frames", "sword; shield");
  EXPECT_EQ(e.icon, nullptr);  // not yet: references may point forwards
  // Each queued entry writes into the field it was made for, so e must still be alive and in the
  // same place here.
  ResolvePending(later);
  EXPECT_EQ(e.icon, &sword);
  EXPECT_EQ(e.frames, (std::vector<const Sprite*>{&sword, &shield}));

  // Drops the references already resolved, so that "axe" is the one entry the next call handles.
  later.clear();
  bind("icon", "axe");
  try {
    ResolvePending(later);
    FAIL();
  } catch (const ContentError& error) {
    EXPECT_EQ(std::string(error.what()),
              "items.xml:3: attribute icon (a reference) refers to nothing called 'axe'");
  }
}

TEST(ContentBinding, CallsDescribedMethodsByName) {
  Everything e;
  const TypeBinding& binding = BindingOf<Everything>();
  // The argument's held type must match the parameter: an int fits Hurt, while the string "5" is
  // refused and not converted.
  std::any five = 5, text = std::string("5");
  EXPECT_TRUE(CallMethod(binding, &e, "Click", nullptr));
  EXPECT_TRUE(CallMethod(binding, &e, "Hurt", &five));
  EXPECT_FALSE(CallMethod(binding, &e, "Hurt", &text));    // wrong argument type
  EXPECT_FALSE(CallMethod(binding, &e, "Hurt", nullptr));  // missing argument
  EXPECT_FALSE(CallMethod(binding, &e, "Kick", nullptr));
  // One click and 5 damage show that the three refused calls changed nothing.
  EXPECT_EQ(e.clicks, 1);
  EXPECT_EQ(e.damage, 5);
}

}  // namespace
}  // namespace ambrel
