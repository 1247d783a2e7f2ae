// Reads content XML into plain element trees: includes spliced in, shared styles applied, templates
// instantiated inside templates, each element and attribute keeping its file and line. Knows no
// element type and binds nothing; every failure is a ContentError, never a crash or a silent skip.
//
// In a file:
//   <Include file="styles/ui.xml"/>   splices the children of that file's root element here (a path
//                                     from the content root; cycles fail).
//   <Style name="arrow-left" for="Button" sprite="..."/>   an element with style="arrow-left" takes the
//                                     style's attributes it does not set itself. `for` is optional and
//                                     makes the style one element type's own; a file sees the styles it
//                                     holds or includes, wherever they stand in it.
//   <Object template="@windows/items/item_cell" name="Cell"/>   an instance of that file's root
//                                     element, keeping its name unless renamed here; further
//                                     attributes here override the root's, children here are appended.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/describe.h"
#include "engine/content/paths.h"

namespace ambrel {

struct ContentAttribute {
  std::string name;
  std::string value;
  ContentSite site;
};

struct ContentNode {
  std::string type;
  ContentSite site;
  std::vector<ContentAttribute> attributes;
  std::vector<ContentNode> children;
  /// The file of the template this node is the root of, when it was instantiated by reference: paths
  /// written inside that file start from here.
  std::string templateFile;

  const ContentAttribute* Find(std::string_view name) const;
  /// The "name" attribute, or empty.
  std::string_view Name() const;
};

/// One content file, read and expanded.
struct ContentTemplate {
  std::string file;
  ContentNode root;
};

/// Reads files below one content root and keeps each for the next reference to it: a template handed
/// out (a prefab field) stays valid as long as this object. Not thread-safe.
class ContentDocuments {
 public:
  explicit ContentDocuments(ContentPaths paths);
  ~ContentDocuments();

  const ContentPaths& paths() const { return paths_; }

  /// `file` is relative to the content root ("windows/bank.xml").
  const ContentTemplate& Load(std::string_view file);
  /// "@windows/items/item_cell": null when no such file exists; throws when it exists but is broken.
  const ContentTemplate* FindReference(std::string_view reference);
  /// Reads `text` as if it were the file `file` (its includes and templates still come from the root).
  ContentTemplate Parse(std::string_view file, std::string text);

 private:
  struct Expander;

  /// `from` is the referring attribute, named `reference` in its errors.
  const ContentTemplate& Load(std::string_view file, const ContentSite* from, std::string_view reference);

  ContentPaths paths_;
  std::map<std::string, std::unique_ptr<ContentTemplate>, std::less<>> loaded_;
  /// References already found, to what they found (in loaded_).
  std::map<std::string, const ContentTemplate*, std::less<>> found_;
  /// Files being read now, outermost first, to refuse a cycle instead of recursing forever.
  std::vector<std::string> reading_;
};

}  // namespace ambrel
