/*
 * Reads TMX maps into a TileMap and answers questions about the result. Load reads the file and
 * hands its text to Parse, which runs a TmxParser once: map size and properties first, then
 * tilesets, then layers and objects, whose gids are checked against those tilesets. A failure at
 * any step stops the parse and yields an error text instead of a partial map. Lookups later go
 * through Resolve, which relies on the tilesets being sorted and free of overlaps, as the parser
 * leaves them.
 */
#include "engine/map/tmx.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <pugixml.hpp>
#include <utility>

#include <fmt/format.h>

#include "engine/core/text.h"

namespace ambrel {
namespace {

// The top bits of a gid flip the tile; the rest is the tile's global id.
constexpr uint32_t kFlipX = 0x80000000u;
constexpr uint32_t kFlipY = 0x40000000u;
constexpr uint32_t kFlipDiagonal = 0x20000000u;
// Clears the top four bits, the three flips above and bit 28: gid 0x80000005 is tile 5 with the X
// flip set.
constexpr uint32_t kGidMask = 0x0fffffffu;
// Groups of layers nest; a file may not nest them deeper than this.
constexpr int kMaxGroupDepth = 16;
// Object coordinates beyond this many pixels are taken as a broken file, not a very large map.
constexpr double kMaxCoordinate = 1e8;
// All tilesets together; each tile keeps a name, so this bounds their memory.
constexpr int64_t kTmxMaxTotalTiles = int64_t{1} << 18;
// The base64 decoder works in blocks of 64 characters: its output may run this far past 3/4 of the input.
constexpr size_t kBase64Slack = 64;

// The number must fill the whole text apart from the trimmed ends, so "12" is read while "12px",
// an empty text or a value too big for 64 bits gives nothing.
std::optional<int64_t> ParseInt(std::string_view text) {
  text = Trim(text);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<double> ParseFloat(std::string_view text) {
  text = Trim(text);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // from_chars also accepts "inf" and "nan", which must not reach the coordinate arithmetic.
  if (!std::isfinite(value) || std::abs(value) > kMaxCoordinate) return std::nullopt;
  return value;
}

/// Decodes padded base64, white space between the characters allowed; nothing on any other character.
std::optional<std::string> DecodeBase64(std::string_view text) {
  constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/= \t\n\r\f\v";
  // The size limit keeps the length within the int that OpenSSL's decoder takes.
  if (text.find_first_not_of(kAlphabet) != std::string_view::npos || text.size() > INT_MAX / 2) {
    return std::nullopt;
  }
  std::unique_ptr<EVP_ENCODE_CTX, void (*)(EVP_ENCODE_CTX*)> context(EVP_ENCODE_CTX_new(),
                                                                     EVP_ENCODE_CTX_free);
  if (!context) return std::nullopt;
  // Three bytes for every four characters, and room for the block the decoder may hold back.
  std::string out(text.size() / 4 * 3 + kBase64Slack, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  int written = 0, last = 0;
  EVP_DecodeInit(context.get());
  if (EVP_DecodeUpdate(context.get(), bytes, &written, reinterpret_cast<const unsigned char*>(text.data()),
                       static_cast<int>(text.size())) < 0 ||
      EVP_DecodeFinal(context.get(), bytes + written, &last) < 0) {
    return std::nullopt;
  }
  // The buffer was sized generously; only the bytes the two decoder calls reported are kept.
  out.resize(static_cast<size_t>(written + last));
  return out;
}

/// Inflates zlib or gzip data into exactly `expected` bytes; any other outcome is an error text.
std::optional<std::string> Inflate(const std::string& in, size_t expected, std::string* out) {
  out->assign(expected, '\0');
  z_stream z{};
  if (inflateInit2(&z, 15 + 32) != Z_OK) return "cannot start the decompressor";  // 32: zlib or gzip
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = uInt(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out->data());
  z.avail_out = uInt(expected);
  // The whole input and the whole output buffer are offered in one call, so anything but
  // Z_STREAM_END means the data did not fit or did not finish.
  int rc = inflate(&z, Z_FINISH);
  size_t produced = expected - z.avail_out;
  // Z_BUF_ERROR has two causes. With no output room left the data is taken as too long; with room
  // left the input ran out, which is reported as truncated.
  bool moreOutput = rc == Z_BUF_ERROR && z.avail_out == 0;
  // Copied before inflateEnd closes the stream that holds the message pointer.
  std::string cause = z.msg ? z.msg : "truncated";
  inflateEnd(&z);
  if (moreOutput) return "decompressed data is larger than the layer";
  if (rc != Z_STREAM_END) return fmt::format("bad compressed data ({})", cause);
  // A stream can end properly and still be short, which would leave the rest of the buffer as
  // zeros that look like empty cells.
  if (produced != expected)
    return fmt::format("decompressed data is {} bytes, the layer needs {}", produced, expected);
  return std::nullopt;
}

int LineOf(std::string_view text, ptrdiff_t offset) {
  if (offset < 0) return 0;
  size_t end = std::min(text.size(), size_t(offset));
  return 1 + int(std::count(text.begin(), text.begin() + ptrdiff_t(end), '\n'));
}

}  // namespace

/// Walks one document, keeping the first error; every reader returns false once it has failed.
class TmxParser {
 public:
  // Keeps a reference to the reader, not a copy, so the reader must outlive the parser.
  TmxParser(std::string path, const TmxFileReader& read) : path_(std::move(path)), read_(read) {}

  std::optional<TileMap> Run(std::string_view xml, std::string* error) {
    if (xml.size() > kTmxMaxFileBytes) return Fail(error, "the file is larger than the map limit");
    // Error uses this view to work out line numbers, so the caller's text must stay alive for the
    // whole run.
    text_ = xml;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!parsed) {
      return Fail(error, fmt::format("{}:{}: not valid XML: {}", path_, LineOf(xml, parsed.offset),
                                     parsed.description()));
    }
    pugi::xml_node root = doc.child("map");
    if (!root) return Fail(error, fmt::format("{}: no <map> element", path_));
    TileMap map;
    // The map is filled in place and dropped on failure, so no caller sees a half-read one.
    if (!ReadMap(root, map)) return Fail(error, error_);
    return map;
  }

 private:
  // Callers may pass a null error when they don't want the text.
  std::optional<TileMap> Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
  }

  // Always returns false, so a reader can report and leave in one statement. A later error does
  // not replace the first, which is the one closest to the cause.
  bool Error(const pugi::xml_node& node, std::string_view cause) {
    if (error_.empty())
      error_ = fmt::format("{}:{}: <{}>: {}", path_, LineOf(text_, node.offset_debug()), node.name(), cause);
    return false;
  }

  // Reads a whole number within [lo, hi], both included. A missing attribute takes the fallback,
  // or is an error when there is none; the fallback itself is not checked against the range. A
  // present but malformed attribute is an error even with a fallback. On failure *out is left
  // unset, so callers must return before using it.
  bool Int(const pugi::xml_node& node, const char* name, int64_t lo, int64_t hi, int64_t* out,
           std::optional<int64_t> fallback = std::nullopt) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
      if (fallback) *out = *fallback;
      return fallback ? true : Error(node, fmt::format("missing attribute '{}'", name));
    }
    std::optional<int64_t> v = ParseInt(a.value());
    if (!v || *v < lo || *v > hi) {
      return Error(node, fmt::format("attribute '{}' is '{}', expected a whole number in [{}, {}]", name,
                                     a.value(), lo, hi));
    }
    *out = *v;
    return true;
  }

  // A missing attribute counts as 0, unlike in Int, where the caller must ask for a fallback.
  bool Float(const pugi::xml_node& node, const char* name, double* out) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
      *out = 0;
      return true;
    }
    std::optional<double> v = ParseFloat(a.value());
    if (!v) return Error(node, fmt::format("attribute '{}' is '{}', expected a number", name, a.value()));
    *out = *v;
    return true;
  }

  // The order matters: layers compare their size with the map's and look up gids in the tilesets,
  // so both must be complete before ReadLayers starts.
  bool ReadMap(const pugi::xml_node& root, TileMap& map) {
    std::string_view orientation = root.attribute("orientation").value();
    if (orientation != "orthogonal")
      return Error(root, fmt::format("orientation '{}' is not orthogonal", orientation));
    if (root.attribute("infinite").as_int() != 0) return Error(root, "infinite maps are not read");
    int64_t w, h, tw, th;
    if (!Int(root, "width", 1, kTmxMaxCells, &w) || !Int(root, "height", 1, kTmxMaxCells, &h) ||
        !Int(root, "tilewidth", 1, kTmxMaxTileSize, &tw) ||
        !Int(root, "tileheight", 1, kTmxMaxTileSize, &th)) {
      return false;
    }
    // Each side alone may reach the limit, so the product needs its own check: 1 by the limit
    // passes, 2 by the limit does not. The sides are 64-bit here and become int only afterwards.
    if (w * h > kTmxMaxCells)
      return Error(root, fmt::format("{}x{} cells is more than the limit of {}", w, h, kTmxMaxCells));
    map.width_ = int(w);
    map.height_ = int(h);
    map.tileWidth_ = int(tw);
    map.tileHeight_ = int(th);
    if (!ReadProperties(root, map.properties_)) return false;
    for (pugi::xml_node ts : root.children("tileset")) {
      if (!ReadTileset(ts, map)) return false;
    }
    if (!CheckTilesets(root, map)) return false;
    return ReadLayers(root, map, 0);
  }

  // Adds the node's properties to out; a node without any leaves it unchanged. When a name occurs
  // twice, the later one wins.
  bool ReadProperties(const pugi::xml_node& node, TmxProperties& out) {
    for (pugi::xml_node p : node.child("properties").children("property")) {
      std::string name = p.attribute("name").value();
      if (name.empty()) return Error(p, "a property without a name");
      TmxProperty prop;
      if (pugi::xml_attribute t = p.attribute("type")) prop.type = t.value();
      // A value may stand in the attribute or, as multi-line text does, inside the element; the
      // attribute is preferred.
      prop.value = p.attribute("value") ? p.attribute("value").value() : p.text().get();
      out[name] = std::move(prop);
    }
    return true;
  }

  bool ReadTileset(const pugi::xml_node& ref, TileMap& map) {
    if (map.tilesets_.size() >= size_t(kTmxMaxTilesets)) return Error(ref, "too many tilesets");
    int64_t firstGid;
    // The first gid belongs to the reference in the map, not to the tileset file. It may not
    // exceed the mask, since higher bits would be read as flips.
    if (!Int(ref, "firstgid", 1, kGidMask, &firstGid)) return false;
    std::string source = ref.attribute("source").value();
    if (source.empty()) return ReadTilesetBody(ref, uint32_t(firstGid), "", map);
    return ReadExternalTileset(ref, source, uint32_t(firstGid), map);
  }

  bool ReadExternalTileset(const pugi::xml_node& ref, const std::string& source, uint32_t firstGid,
                           TileMap& map) {
    std::filesystem::path rel(source);
    // Looks at whole path parts: "sets/a.tsx" passes, "../a.tsx" and "sets/../a.tsx" do not. The
    // check works on the text alone and runs before the reader is asked.
    bool escapes = std::any_of(rel.begin(), rel.end(), [](const auto& part) { return part == ".."; });
    if (rel.is_absolute() || escapes)
      return Error(ref, fmt::format("tileset '{}' must lie beside the map", source));
    // An empty reader function is treated like a file that cannot be read, since calling it would
    // throw.
    std::optional<std::string> text = read_ ? read_(source) : std::nullopt;
    if (!text) return Error(ref, fmt::format("cannot read tileset '{}'", source));
    if (text->size() > kTmxMaxFileBytes) return Error(ref, fmt::format("tileset '{}' is too large", source));
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    pugi::xml_node body = doc.child("tileset");
    if (!parsed || !body) {
      return Error(ref, fmt::format("tileset '{}' line {}: {}", source, LineOf(*text, parsed.offset),
                                    parsed ? "no <tileset> element" : parsed.description()));
    }
    // Errors inside the tileset name the tileset file and its lines.
    std::string mapPath = std::exchange(path_, source);
    // text_ now views the local tileset text, so it must be put back before this function returns,
    // on success and on failure alike.
    std::string_view mapText = std::exchange(text_, *text);
    // Image paths in a tileset are relative to its file. For "sets/a.tsx" the image "img/a.png" is
    // stored as "sets/img/a.png", relative to the map.
    std::string dir = rel.parent_path().generic_string();
    bool ok = ReadTilesetBody(body, firstGid, dir, map);
    path_ = mapPath;
    text_ = mapText;
    // The error already names the tileset file and line; the map that refers to it goes in front.
    if (!ok) error_ = fmt::format("{}: in {}", mapPath, error_);
    return ok;
  }

  static std::string Join(const std::string& dir, const std::string& file) {
    return dir.empty() ? file : dir + "/" + file;
  }

  // Shared by inline and external tilesets; dir is empty for an inline one. The set is built
  // locally and joins the map only once it is fully read.
  bool ReadTilesetBody(const pugi::xml_node& node, uint32_t firstGid, const std::string& dir, TileMap& map) {
    Tileset ts;
    ts.firstGid = firstGid;
    ts.name = node.attribute("name").value();
    int64_t count, columns, tw, th;
    if (!Int(node, "tilecount", 0, kTmxMaxTilesPerSet, &count) ||
        !Int(node, "columns", 0, kTmxMaxTilesPerSet, &columns, 0) ||
        !Int(node, "tilewidth", 1, kTmxMaxTileSize, &tw) ||
        !Int(node, "tileheight", 1, kTmxMaxTileSize, &th)) {
      return false;
    }
    ts.tileCount = int(count);
    ts.columns = int(columns);
    ts.tileWidth = int(tw);
    ts.tileHeight = int(th);
    if (pugi::xml_node image = node.child("image")) ts.image = Join(dir, image.attribute("source").value());
    ts.tileNames.resize(size_t(count));
    // Every tile gets a name from its set and index, such as "ground_0", which ReadTile may
    // replace.
    for (int i = 0; i < count; ++i) ts.tileNames[size_t(i)] = fmt::format("{}_{}", ts.name, i);
    for (pugi::xml_node tile : node.children("tile")) {
      if (!ReadTile(tile, ts)) return false;
    }
    // Counted after the tiles are read, because ReadTile can grow the set beyond its tilecount.
    // The sum runs over all the tilesets of the map.
    totalTiles_ += int64_t(ts.tileNames.size());
    if (totalTiles_ > kTmxMaxTotalTiles) return Error(node, "the tilesets hold too many tiles");
    map.tilesets_.push_back(std::move(ts));
    return true;
  }

  // Settles one tile's name and properties. The name property wins over the image's file name,
  // which wins over the numbered default.
  bool ReadTile(const pugi::xml_node& tile, Tileset& ts) {
    int64_t id;
    if (!Int(tile, "id", 0, kTmxMaxTilesPerSet - 1, &id)) return false;
    // A collection of images may skip ids; the set covers the highest id it names.
    if (size_t(id) >= ts.tileNames.size()) {
      // With two names so far, id 5 adds entries 2 to 5; the ids in between keep their default
      // names and count as tiles of the set.
      for (size_t i = ts.tileNames.size(); i <= size_t(id); ++i)
        ts.tileNames.push_back(fmt::format("{}_{}", ts.name, i));
    }
    // Taken only after the list has grown, since push_back may move the strings and leave an
    // earlier reference dangling.
    std::string& name = ts.tileNames[size_t(id)];
    if (pugi::xml_node image = tile.child("image")) {
      // Keeps the file name without folder and extension: "trees/oak.png" becomes "oak".
      name = std::filesystem::path(image.attribute("source").value()).stem().string();
    }
    TmxProperties props;
    if (!ReadProperties(tile, props)) return false;
    // An empty name property is ignored, so the tile keeps the name it had.
    if (auto it = props.find("name"); it != props.end() && !it->second.value.empty()) name = it->second.value;
    if (!props.empty()) ts.tileProperties[int(id)] = std::move(props);
    return true;
  }

  // Establishes what Resolve depends on: tilesets in rising order of first gid, with no gid in two
  // of them. Gaps between sets are allowed.
  bool CheckTilesets(const pugi::xml_node& root, TileMap& map) {
    auto& sets = map.tilesets_;
    std::stable_sort(sets.begin(), sets.end(),
                     [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
    for (size_t i = 1; i < sets.size(); ++i) {
      // A set of 4 tiles from gid 1 owns 1 to 4, so the next may start at 5 but not at 4. The sum
      // is made in 64 bits so that it cannot wrap.
      if (uint64_t(sets[i - 1].firstGid) + sets[i - 1].tileNames.size() > sets[i].firstGid) {
        return Error(root, fmt::format("tilesets '{}' and '{}' share gids", sets[i - 1].name, sets[i].name));
      }
    }
    return true;
  }

  // Flattens nested groups: layers inside a group join the map's lists in file order, and the
  // group's own attributes are not read. Elements of other kinds are skipped without an error.
  bool ReadLayers(const pugi::xml_node& parent, TileMap& map, int depth) {
    // The map itself is depth 0, so 16 nested groups are read and a 17th is refused. This also
    // bounds the recursion.
    if (depth > kMaxGroupDepth) return Error(parent, "layer groups nest too deep");
    for (pugi::xml_node node : parent.children()) {
      std::string_view kind = node.name();
      bool ok = true;
      if (kind == "layer") ok = ReadTileLayer(node, map);
      if (kind == "objectgroup") ok = ReadObjectLayer(node, map);
      if (kind == "group") ok = ReadLayers(node, map, depth + 1);
      if (!ok) return false;
    }
    return true;
  }

  bool ReadTileLayer(const pugi::xml_node& node, TileMap& map) {
    // Tile and object layers share one limit, so both lists are counted.
    if (map.layers_.size() + map.objectLayers_.size() >= size_t(kTmxMaxLayers))
      return Error(node, "too many layers");
    TileLayer layer;
    layer.name = node.attribute("name").value();
    int64_t w, h;
    if (!Int(node, "width", 1, kTmxMaxCells, &w, map.width_) ||
        !Int(node, "height", 1, kTmxMaxCells, &h, map.height_)) {
      return false;
    }
    // TileAt finds cells with the map's width and height, so a layer of another size would be
    // indexed wrongly.
    if (w != map.width_ || h != map.height_) {
      return Error(
          node, fmt::format("layer '{}' is {}x{}, the map {}x{}", layer.name, w, h, map.width_, map.height_));
    }
    layer.width = int(w);
    layer.height = int(h);
    if (!ReadProperties(node, layer.properties)) return false;
    pugi::xml_node data = node.child("data");
    if (!data) return Error(node, fmt::format("layer '{}' has no <data>", layer.name));
    if (data.child("chunk")) return Error(data, "chunks of infinite maps are not read");
    // ReadData must succeed first: it guarantees one gid for each cell, which TileAt relies on
    // when it indexes without a bounds check.
    if (!ReadData(data, size_t(w * h), layer.gids) || !CheckGids(data, map, layer)) return false;
    map.layers_.push_back(std::move(layer));
    return true;
  }

  // Picks the reader by encoding; no encoding means one <tile> element for each cell. Compression
  // matters only for base64.
  bool ReadData(const pugi::xml_node& data, size_t cells, std::vector<uint32_t>& gids) {
    std::string_view encoding = data.attribute("encoding").value();
    std::string_view compression = data.attribute("compression").value();
    if (encoding == "csv") return ReadCsv(data, cells, gids);
    if (encoding == "base64") return ReadBase64(data, compression, cells, gids);
    if (encoding.empty()) return ReadXmlTiles(data, cells, gids);
    return Error(data, fmt::format("unknown encoding '{}'", encoding));
  }

  // Reads gids separated by commas, flip bits included, hence the range up to UINT32_MAX.
  bool ReadCsv(const pugi::xml_node& data, size_t cells, std::vector<uint32_t>& gids) {
    std::string_view text = data.text().get();
    gids.reserve(cells);
    size_t start = 0;
    // The <= lets an empty text through once, so that it fails as a bad id instead of ending the
    // loop unseen.
    while (start <= text.size()) {
      size_t comma = text.find(',', start);
      std::string_view item =
          Trim(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
      // Only an empty last item after at least one id is forgiven; an empty item in the middle, as
      // in "1,,2", is an error.
      if (item.empty() && comma == std::string_view::npos && !gids.empty()) break;  // a trailing comma
      std::optional<int64_t> v = ParseInt(item);
      if (!v || *v < 0 || *v > int64_t(UINT32_MAX))
        return Error(data, fmt::format("'{}' is not a tile id", item));
      // Checked before adding, so an overlong list stops at the layer's size and does not use up
      // memory.
      if (gids.size() == cells) return Error(data, fmt::format("more than the layer's {} tile ids", cells));
      gids.push_back(uint32_t(*v));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    if (gids.size() != cells)
      return Error(data, fmt::format("{} tile ids, the layer needs {}", gids.size(), cells));
    return true;
  }

  bool ReadBase64(const pugi::xml_node& data, std::string_view compression, size_t cells,
                  std::vector<uint32_t>& gids) {
    std::optional<std::string> bytes = DecodeBase64(data.text().get());
    if (!bytes) return Error(data, "bad base64 data");
    std::string raw;
    if (compression == "zlib" || compression == "gzip") {
      // Each gid takes four bytes, so a 10 by 10 layer must inflate to exactly 400.
      if (std::optional<std::string> failure = Inflate(*bytes, cells * 4, &raw)) return Error(data, *failure);
    } else if (compression.empty()) {
      raw = std::move(*bytes);
    } else {
      return Error(data, fmt::format("unknown compression '{}'", compression));
    }
    // Uncompressed data has had no size check before this one, and the loop below reads four bytes
    // for every cell.
    if (raw.size() != cells * 4)
      return Error(data, fmt::format("{} bytes of tile ids, the layer needs {}", raw.size(), cells * 4));
    gids.resize(cells);
    for (size_t i = 0; i < cells; ++i) {
      const auto* b = reinterpret_cast<const unsigned char*>(raw.data() + i * 4);
      // Puts the little-endian bytes together by hand, so the result does not depend on the
      // machine: 05 00 00 80 becomes 0x80000005. The casts keep the shift by 24 out of signed int.
      gids[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    return true;
  }

  bool ReadXmlTiles(const pugi::xml_node& data, size_t cells, std::vector<uint32_t>& gids) {
    for (pugi::xml_node tile : data.children("tile")) {
      if (gids.size() == cells) return Error(tile, fmt::format("more than the layer's {} tiles", cells));
      int64_t gid;
      // A <tile> without a gid is an empty cell, stored as 0.
      if (!Int(tile, "gid", 0, UINT32_MAX, &gid, 0)) return false;
      gids.push_back(uint32_t(gid));
    }
    if (gids.size() != cells)
      return Error(data, fmt::format("{} tiles, the layer needs {}", gids.size(), cells));
    return true;
  }

  // Makes sure each nonzero gid in the layer names a tile, so an empty result from TileAt inside
  // the map means an empty cell. A gid with flip bits but id 0 is refused as well.
  bool CheckGids(const pugi::xml_node& data, const TileMap& map, const TileLayer& layer) {
    for (size_t i = 0; i < layer.gids.size(); ++i) {
      uint32_t gid = layer.gids[i];
      if (gid == 0 || map.Resolve(gid)) continue;
      // The position is counted from 0 and from the top as in the file: in a layer 10 wide, index
      // 23 is column 3, row 2.
      size_t column = i % size_t(layer.width), row = i / size_t(layer.width);
      return Error(data, fmt::format("layer '{}' column {} row {}: gid {} is in no tileset", layer.name,
                                     column, row, gid & kGidMask));
    }
    return true;
  }

  bool ReadObjectLayer(const pugi::xml_node& node, TileMap& map) {
    if (map.layers_.size() + map.objectLayers_.size() >= size_t(kTmxMaxLayers))
      return Error(node, "too many layers");
    ObjectLayer layer;
    layer.name = node.attribute("name").value();
    for (pugi::xml_node object : node.children("object")) {
      // The count lives in the parser, so the limit covers the objects of all layers together.
      if (++objectCount_ > kTmxMaxObjects) return Error(object, "too many objects");
      MapObject out;
      if (!ReadObject(object, map, out)) return false;
      layer.objects.push_back(std::move(out));
    }
    map.objectLayers_.push_back(std::move(layer));
    return true;
  }

  // Reads one object and turns its pixel position and size into world units, one to a cell, with y
  // growing upwards.
  bool ReadObject(const pugi::xml_node& node, const TileMap& map, MapObject& out) {
    int64_t id, gid;
    double x, y, w, h;
    if (!Int(node, "id", 0, INT32_MAX, &id, 0) || !Int(node, "gid", 0, UINT32_MAX, &gid, 0) ||
        !Float(node, "x", &x) || !Float(node, "y", &y) || !Float(node, "width", &w) ||
        !Float(node, "height", &h)) {
      return false;
    }
    if (w < 0 || h < 0) return Error(node, "negative width or height");
    out.id = int(id);
    out.name = node.attribute("name").value();
    // The kind of object may be given as type or as class; type wins when both are there.
    out.type = node.attribute("type") ? node.attribute("type").value() : node.attribute("class").value();
    out.gid = uint32_t(gid);
    if (!ReadProperties(node, out.properties)) return false;
    const double tw = map.tileWidth_, th = map.tileHeight_, top = map.height_;
    // With 16-pixel tiles and a map 10 cells high, pixel (32, 48) becomes (2, 7). The division is
    // done in double and rounded to float only at the end.
    auto world = [&](double px, double py) { return Vec2(float(px / tw), float(top - py / th)); };
    out.size = Vec2(float(w / tw), float(h / th));
    // The order decides the kind: a point or polygon child is honoured even if the object has a
    // gid. The point's size is reset to zero whatever width and height say.
    if (node.child("point")) {
      out.kind = ShapeKind::kPoint;
      out.size = Vec2(0, 0);
      out.min = world(x, y);
    } else if (pugi::xml_node poly = node.child("polygon") ? node.child("polygon") : node.child("polyline")) {
      out.kind = std::string_view(poly.name()) == "polygon" ? ShapeKind::kPolygon : ShapeKind::kPolyline;
      if (!ReadPoints(poly, x, y, world, out)) return false;
    } else {
      // World min is the lower-left corner. With 16-pixel tiles and 10 rows, a rect at y 32 and 16
      // high has its lower edge at pixel 48, so min.y is 7; a tile object at y 32 has min.y 8.
      out.kind = gid ? ShapeKind::kTile : node.child("ellipse") ? ShapeKind::kEllipse : ShapeKind::kRect;
      // A tile object stands on its (x, y); other shapes hang from it.
      out.min = gid ? world(x, y) : world(x, y + h);
    }
    // Checked for every shape, so a stored gid is either 0 or resolves.
    if (gid && !map.Resolve(uint32_t(gid)))
      return Error(node, fmt::format("gid {} is in no tileset", gid & kGidMask));
    return true;
  }

  // Reads "x,y" pairs separated by spaces, each relative to the object's own position, and stores
  // them as world points.
  template <typename World>
  bool ReadPoints(const pugi::xml_node& poly, double x, double y, World world, MapObject& out) {
    std::string_view text = poly.attribute("points").value();
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find(' ', start);
      std::string_view pair = text.substr(start, end == std::string_view::npos ? end : end - start);
      start = end == std::string_view::npos ? text.size() : end + 1;
      // Runs of spaces give empty pieces, which are skipped.
      if (Trim(pair).empty()) continue;
      size_t comma = pair.find(',');
      std::optional<double> px = ParseFloat(pair.substr(0, comma));
      // A pair without a comma has no y and is refused below.
      std::optional<double> py =
          comma == std::string_view::npos ? std::nullopt : ParseFloat(pair.substr(comma + 1));
      if (!px || !py) return Error(poly, fmt::format("'{}' is not a point", pair));
      if (out.points.size() == size_t(kTmxMaxPolygonPoints)) return Error(poly, "too many points");
      out.points.push_back(world(x + *px, y + *py));
    }
    // Two points are enough for a polygon too, though ShapeContains finds nothing inside one with
    // fewer than three.
    if (out.points.size() < 2) return Error(poly, "fewer than two points");
    Vec2 lo = out.points[0], hi = out.points[0];
    for (Vec2 p : out.points) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // Replaces the size taken from width and height with the box around the points, measured after
    // conversion so that min is again the lower-left corner.
    out.min = lo;
    out.size = hi - lo;
    return true;
  }

  // The file that errors are reported against; it changes together with text_ while an external
  // tileset is read.
  std::string path_;
  std::string_view text_;
  const TmxFileReader& read_;
  // Empty until the first failure; Error tests this to decide whether to write.
  std::string error_;
  int objectCount_ = 0;
  int64_t totalTiles_ = 0;
};

// Makes a new parser for every call, so counters and errors never carry over from one map to the
// next.
std::optional<TileMap> TileMap::Parse(std::string_view xml, const std::string& path,
                                      const TmxFileReader& read, std::string* error) {
  return TmxParser(path, read).Run(xml, error);
}

namespace {

// Gives nothing for a missing, unreadable or oversized file. The size is checked before any
// content is read.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kTmxMaxFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::optional<TileMap> TileMap::Load(const std::string& path, std::string* error) {
  std::optional<std::string> text = ReadFile(path);
  if (!text) {
    if (error)
      *error = fmt::format("{}: cannot read the map (missing, unreadable or over {} bytes)", path,
                           kTmxMaxFileBytes);
    return std::nullopt;
  }
  std::filesystem::path dir = std::filesystem::path(path).parent_path();
  // Resolves tileset names against the map's folder. It holds dir by reference, which is fine
  // because Parse uses the reader only during the call below.
  TmxFileReader read = [&dir](const std::string& source) { return ReadFile(dir / source); };
  return Parse(*text, path, read, error);
}

// Names need not be unique; the first layer in file order is returned. The pointer leads into this
// map and lasts no longer than it does.
const TileLayer* TileMap::FindLayer(std::string_view name) const {
  auto it = std::find_if(layers_.begin(), layers_.end(), [&](const TileLayer& l) { return l.name == name; });
  return it == layers_.end() ? nullptr : &*it;
}

const ObjectLayer* TileMap::FindObjectLayer(std::string_view name) const {
  auto it = std::find_if(objectLayers_.begin(), objectLayers_.end(),
                         [&](const ObjectLayer& l) { return l.name == name; });
  return it == objectLayers_.end() ? nullptr : &*it;
}

// Searches layer by layer in file order, so with equal names the object in the earliest layer
// wins.
const MapObject* TileMap::FindObject(std::string_view name) const {
  for (const ObjectLayer& layer : objectLayers_) {
    for (const MapObject& object : layer.objects) {
      if (object.name == name) return &object;
    }
  }
  return nullptr;
}

// Finds the tileset that holds a gid by binary search, which needs the order made by
// CheckTilesets. The result points into this map's tilesets, so the map must outlive it.
std::optional<TileRef> TileMap::Resolve(uint32_t gid) const {
  uint32_t id = gid & kGidMask;
  if (id == 0) return std::nullopt;
  // Finds the first set that starts beyond the id; the one before it is the only candidate. With
  // sets starting at 1 and 101, id 57 lands in the first as local index 56.
  auto after = std::upper_bound(tilesets_.begin(), tilesets_.end(), id,
                                [](uint32_t g, const Tileset& ts) { return g < ts.firstGid; });
  if (after == tilesets_.begin()) return std::nullopt;
  const Tileset& ts = *std::prev(after);
  uint32_t local = id - ts.firstGid;
  // The id falls in a gap after the set's last tile, or past the last set.
  if (local >= ts.tileNames.size()) return std::nullopt;
  return TileRef{&ts,
                 int(local),
                 ts.tileNames[local],
                 (gid & kFlipX) != 0,
                 (gid & kFlipY) != 0,
                 (gid & kFlipDiagonal) != 0};
}

// The layer must belong to this map, since the index is worked out from the map's size. A cell
// outside the map and an empty cell both give nothing.
std::optional<TileRef> TileMap::TileAt(const TileLayer& layer, glm::ivec2 cell) const {
  if (!Contains(cell)) return std::nullopt;
  size_t row = size_t(height_ - 1 - cell.y);  // the file's first row is the top of the map
  // In a map 20 wide and 10 high, cell (2, 7) is file row 2 and index 42.
  return Resolve(layer.gids[row * size_t(width_) + size_t(cell.x)]);
}

// An unknown layer name gives nothing, just as an empty cell does; use FindLayer to tell them
// apart.
std::optional<TileRef> TileMap::TileAt(std::string_view layer, glm::ivec2 cell) const {
  const TileLayer* found = FindLayer(layer);
  return found ? TileAt(*found, cell) : std::nullopt;
}

glm::ivec2 TileMap::WorldToCell(Vec2 world) {
  // Far-off or not-a-number points land on the outermost cell instead of overflowing.
  auto cell = [](float v) {
    // Floors instead of truncating, so -0.5 belongs to cell -1 and not 0. Double holds both int
    // limits exactly, which float does not.
    double f = std::floor(double(v));
    // Written as a negated comparison because every comparison with NaN is false: NaN lands here
    // and gives INT_MIN.
    if (!(f >= double(INT_MIN))) return INT_MIN;
    return f > double(INT_MAX) ? INT_MAX : int(f);
  };
  return glm::ivec2(cell(world.x), cell(world.y));
}

}  // namespace ambrel
