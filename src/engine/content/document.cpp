/*
 * Turns XML text into a ContentNode tree that owns all its strings. Load answers from loaded_ or
 * reads the file and hands its text to Parse, which works in two passes: Expander::Raw splices
 * includes and gathers styles, then Apply walks the finished tree merging styles and templates. A
 * template reference leads back into Load, so files nest by recursion and reading_, shared by all
 * of them, catches template cycles. Styles and the include chain belong to one Expander, hence to
 * one Parse call, and don't leak into the templates it uses.
 */
#include "engine/content/document.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/content/error.h"
#include "engine/core/text.h"

namespace ambrel {
namespace {

// Deeper trees are refused rather than risking the stack on a hostile file.
constexpr int kMaxDepth = 64;
constexpr std::string_view kInclude = "Include";
constexpr std::string_view kStyle = "Style";
constexpr std::string_view kObject = "Object";

/// One parsed file. The original text is kept to turn byte offsets into lines.
struct Source {
  std::string file;
  std::string original;
  std::string buffer;  // parsed in place, so names and values still point into it
  std::vector<size_t> lineStarts;
  pugi::xml_document doc;

  int LineAt(size_t offset) const {
    auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    return static_cast<int>(it - lineStarts.begin());
  }
  /// The line of a name or value that pugixml left inside the buffer; `fallback` otherwise.
  int LineOf(const char* text, int fallback) const {
    if (text < buffer.data() || text >= buffer.data() + buffer.size()) return fallback;
    return LineAt(static_cast<size_t>(text - buffer.data()));
  }
  ContentSite SiteOf(pugi::xml_node node) const {
    return {file, LineAt(static_cast<size_t>(node.offset_debug()))};
  }
};

// Returned by pointer because the parsed nodes point into `buffer`: moving a Source could move a
// short string's characters and leave the nodes dangling.
std::unique_ptr<Source> ParseSource(std::string file, std::string text) {
  auto source = std::make_unique<Source>();
  source->file = std::move(file);
  source->original = std::move(text);
  source->buffer = source->original;
  source->lineStarts.push_back(0);
  for (size_t i = 0; i < source->original.size(); ++i) {
    // Taken before parsing, because the in-place parser may overwrite characters, line breaks
    // included, in `buffer`.
    if (source->original[i] == '\n') source->lineStarts.push_back(i + 1);
  }
  pugi::xml_parse_result result = source->doc.load_buffer_inplace(
      source->buffer.data(), source->buffer.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    throw ContentError(source->file,
                       source->LineAt(static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0))), "",
                       fmt::format("bad XML: {}", result.description()));
  }
  if (!source->doc.document_element()) throw ContentError(source->file, 1, "", "no root element");
  return source;
}

// Gives nullopt for a folder, a missing file or one that can't be opened. An empty file gives an
// empty string instead, so it fails later as bad XML rather than as a file that can't be opened.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

struct Style {
  std::string name;
  std::string forType;  // empty: any element type
  ContentSite site;
  std::vector<ContentAttribute> attributes;
};

}  // namespace

// The pointer goes into `attributes`, so adding or erasing an attribute can invalidate it.
const ContentAttribute* ContentNode::Find(std::string_view name) const {
  auto it = std::find_if(attributes.begin(), attributes.end(), [&](const auto& a) { return a.name == name; });
  return it == attributes.end() ? nullptr : &*it;
}

// The view points into this node's own attribute. A name that is present but empty looks the same
// as none.
std::string_view ContentNode::Name() const {
  const ContentAttribute* name = Find("name");
  return name ? std::string_view(name->value) : std::string_view();
}

/// Expands one file: first includes and styles (a raw tree), then styles and templates applied.
struct ContentDocuments::Expander {
  ContentDocuments& documents;
  std::vector<Style> styles;
  std::vector<std::string> includes;  // the include chain, for cycles

  // Copies one element and everything below it out of pugixml, leaving "style" and "template" as
  // ordinary attributes for Apply. The result holds no pointer into `source`, which may then be
  // destroyed.
  ContentNode Raw(const Source& source, pugi::xml_node element, int depth) {
    ContentSite site = source.SiteOf(element);
    if (depth > kMaxDepth)
      throw ContentError(site.file, site.line, element.name(), "elements nested too deeply at");
    ContentNode node{element.name(), site, {}, {}, {}};
    for (pugi::xml_attribute a : element.attributes()) {
      ContentSite at{source.file, source.LineOf(a.name(), site.line)};
      // The reader keeps both of a repeated attribute; one of them would be dropped unseen.
      if (node.Find(a.name())) throw ContentError(at.file, at.line, a.name(), "attribute given twice:");
      node.attributes.push_back({a.name(), a.value(), at});
    }
    Children(source, element, node, depth);
    return node;
  }

  // Appends to `into` rather than returning a list, so that Include can pass the including
  // element's own node and the included children land among their new siblings in document order.
  void Children(const Source& source, pugi::xml_node element, ContentNode& into, int depth) {
    for (pugi::xml_node child : element.children()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        if (IsBlank(child.value())) continue;
        ContentSite at = source.SiteOf(child);
        throw ContentError(at.file, at.line, element.name(), "text is not allowed inside");
      }
      if (child.type() != pugi::node_element) continue;
      if (child.name() == kInclude) {
        Include(source, child, into, depth);
      } else if (child.name() == kStyle) {
        AddStyle(Raw(source, child, depth + 1));
      } else {
        into.children.push_back(Raw(source, child, depth + 1));
      }
    }
  }

  // Reads the Include element through Raw to get the same attribute sites and duplicate check as
  // other elements. The node itself is then dropped and leaves no trace in the tree.
  void Include(const Source& source, pugi::xml_node element, ContentNode& into, int depth) {
    ContentNode include = Raw(source, element, depth + 1);
    const ContentAttribute* file = include.Find("file");
    for (const ContentAttribute& a : include.attributes) {
      if (&a != file) throw ContentError(a.site.file, a.site.line, a.name, "Include has no attribute");
    }
    if (!file) {
      throw ContentError(include.site.file, include.site.line, "file", "Include needs the attribute");
    }
    const ContentSite& at = file->site;
    std::optional<std::string> path = ContentPaths::Normal(file->value);
    if (!path) {
      throw ContentError(at.file, at.line, file->value,
                         "an include must be a path inside the content folder, not");
    }
    // Compares normalized spellings, so "a/./b.xml" is recognized as "a/b.xml". Only files still
    // open in the chain count: including one file twice in a row is no cycle, though a style in it
    // would then be refused as defined twice.
    if (std::find(includes.begin(), includes.end(), *path) != includes.end()) {
      throw ContentError(at.file, at.line, file->value, "include cycle through");
    }
    std::optional<std::string> text = ReadFile(documents.paths_.Full(*path));
    if (!text) throw ContentError(at.file, at.line, file->value, "cannot open included file");
    std::unique_ptr<Source> included = ParseSource(*path, std::move(*text));
    includes.push_back(*path);
    // The depth grows with each include, so a long chain of files counts towards kMaxDepth just as
    // nested elements do.
    Children(*included, included->doc.document_element(), into, depth + 1);
    // Not reached when Children throws, which does no harm: the exception abandons the whole
    // Expander along with its chain.
    includes.pop_back();
  }

  // Splits off "name" and "for", which steer the lookup; what remains is what the style hands to
  // elements.
  void AddStyle(ContentNode node) {
    Style style{{}, {}, node.site, {}};
    for (ContentAttribute& a : node.attributes) {
      if (a.name == "name") {
        style.name = a.value;
      } else if (a.name == "for") {
        style.forType = a.value;
      } else {
        style.attributes.push_back(std::move(a));
      }
    }
    if (style.name.empty())
      throw ContentError(node.site.file, node.site.line, "name", "Style needs the attribute");
    if (!node.children.empty())
      throw ContentError(node.site.file, node.site.line, style.name, "Style has children:");
    // The exact match lets a general style and a typed one share a name: "big" without `for` and
    // "big" for Button can stand together, but a second "big" for Button is refused.
    if (FindStyle(style.forType, style.name, true)) {
      throw ContentError(node.site.file, node.site.line, style.name, "style defined twice:");
    }
    styles.push_back(std::move(style));
  }

  // A style made for `type` wins wherever it stands in the list, so a general match is only
  // remembered while the search goes on. With `exact` the general one isn't accepted as a
  // substitute.
  const Style* FindStyle(std::string_view type, std::string_view name, bool exact) const {
    const Style* any = nullptr;
    for (const Style& s : styles) {
      if (s.name != name) continue;
      if (s.forType == type) return &s;
      if (s.forType.empty() && !exact) any = &s;
    }
    return any;
  }

  // The style goes first because it may itself supply the "template" attribute, and because its
  // attributes must already be on the node to override those of the template's root. Children come
  // last, so that those brought in by the template and those written here are both visited; the
  // template's own were already expanded with the styles of their file.
  void Apply(ContentNode& node) {
    ApplyStyle(node);
    if (node.Find("template")) Instantiate(node);
    for (ContentNode& child : node.children) Apply(child);
  }

  void ApplyStyle(ContentNode& node) {
    auto it = std::find_if(node.attributes.begin(), node.attributes.end(),
                           [](auto& a) { return a.name == "style"; });
    if (it == node.attributes.end()) return;
    // Moved out before the erase, which would destroy it; the value and site are still needed for
    // the lookup and its error. Erasing keeps "style" from reaching the component as a field.
    ContentAttribute ref = std::move(*it);
    node.attributes.erase(it);
    const Style* style = FindStyle(node.type, ref.value, false);
    if (!style)
      throw ContentError(ref.site.file, ref.site.line, ref.value, fmt::format("{} has no style", node.type));
    for (const ContentAttribute& a : style->attributes) {
      // Attributes already present stay: an element with width="20" keeps it under a style with
      // width="10".
      if (!node.Find(a.name)) node.attributes.push_back(a);
    }
  }

  void Instantiate(ContentNode& node) {
    // A copy, since the node's attributes are moved away below.
    ContentAttribute ref = *node.Find("template");
    std::optional<std::string> file = ContentPaths::FileOfReference(ref.value);
    if (!file)
      throw ContentError(ref.site.file, ref.site.line, ref.value, "not a template reference (@folder/name):");
    const ContentTemplate& found = documents.Load(*file, &ref.site, ref.value);
    // Object accepts a root of any type. Another element name must match: a Button can't take a
    // template whose root is a Column.
    if (node.type != kObject && node.type != found.root.type) {
      throw ContentError(
          node.site.file, node.site.line, node.type,
          fmt::format("{} is a {}, so it cannot be instantiated as", ref.value, found.root.type));
    }
    // Copied because the loaded template is shared by every later reference to it.
    ContentNode instance = found.root;
    instance.templateFile = found.file;
    // Errors about the element now point to where it is used, while attributes that aren't
    // overridden keep the template's own file and line.
    instance.site = node.site;
    for (ContentAttribute& a : node.attributes) {
      if (a.name == "template") continue;
      auto same = std::find_if(instance.attributes.begin(), instance.attributes.end(),
                               [&](auto& b) { return b.name == a.name; });
      // An override takes the place of the root's attribute, so names stay unique and the root's
      // order is kept. A root with name="Cell" layer="2" and name="Gold" given here yields
      // name="Gold" layer="2".
      if (same != instance.attributes.end()) {
        *same = std::move(a);
      } else {
        instance.attributes.push_back(std::move(a));
      }
    }
    for (ContentNode& child : node.children) instance.children.push_back(std::move(child));
    node = std::move(instance);
  }
};

ContentDocuments::ContentDocuments(ContentPaths paths) : paths_(std::move(paths)) {}
ContentDocuments::~ContentDocuments() = default;

const ContentTemplate& ContentDocuments::Load(std::string_view file) { return Load(file, nullptr, file); }

const ContentTemplate& ContentDocuments::Load(std::string_view file, const ContentSite* from,
                                              std::string_view reference) {
  if (auto it = loaded_.find(file); it != loaded_.end()) return *it->second;
  ContentSite site = from ? *from : ContentSite{std::string(file), 0};
  // If a.xml uses b.xml as a template and b.xml uses a.xml, the second request for a.xml finds it
  // still in reading_ and not yet in loaded_.
  if (std::find(reading_.begin(), reading_.end(), file) != reading_.end()) {
    throw ContentError(site.file, site.line, std::string(reference), "template cycle through");
  }
  std::optional<std::string> text = ContentPaths::IsInside(file) ? ReadFile(paths_.Full(file)) : std::nullopt;
  if (!text) throw ContentError(site.file, site.line, std::string(reference), "cannot open content file");
  reading_.emplace_back(file);
  // Pops on an exception too; otherwise a file that failed once would be reported as a cycle on
  // the next try.
  struct PopOnExit {
    std::vector<std::string>& reading;
    ~PopOnExit() { reading.pop_back(); }
  } pop{reading_};
  auto read = std::make_unique<ContentTemplate>(Parse(file, std::move(*text)));
  // Stored only after a complete parse, so a failed file is read again next time. The unique_ptr
  // keeps the template's address fixed as the map grows, which returned references and found_
  // depend on.
  return *loaded_.emplace(std::string(file), std::move(read)).first->second;
}

const ContentTemplate* ContentDocuments::FindReference(std::string_view reference) {
  // A file once read stays loaded: the same reference finds it again without touching the disk (an
  // effect or a pop-up is looked up each time it is shown).
  if (auto it = found_.find(reference); it != found_.end()) return it->second;
  std::optional<std::string> file = ContentPaths::FileOfReference(reference);
  // A malformed reference gives null, just like a missing file.
  if (!file) return nullptr;
  std::error_code error;
  if (!std::filesystem::is_regular_file(paths_.Full(*file), error)) return nullptr;
  const ContentTemplate* loaded = &Load(*file);
  // Only successes are remembered: a file that was missing is looked for on disk again at the next
  // call.
  found_.emplace(std::string(reference), loaded);
  return loaded;
}

// The caller owns the result, which isn't entered in loaded_; templates it refers to are. The
// include chain starts with `file`, so a file that includes itself is caught at the first step.
ContentTemplate ContentDocuments::Parse(std::string_view file, std::string text) {
  std::unique_ptr<Source> source = ParseSource(std::string(file), std::move(text));
  Expander expander{*this, {}, {std::string(file)}};
  ContentNode root = expander.Raw(*source, source->doc.document_element(), 0);
  expander.Apply(root);
  return {std::string(file), std::move(root)};
}

}  // namespace ambrel
