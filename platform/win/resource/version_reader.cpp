// A version block is a tree of nodes, each on a 4-byte boundary from the block's
// start: WORD length (whole node, children included), WORD value length (bytes for
// binary values, UTF-16 units for text), WORD type (0 binary, 1 text), zero-
// terminated UTF-16 key, padding, value, padding, children. The root "VS_VERSION_INFO"
// holds VS_FIXEDFILEINFO (13 DWORDs, signature 0xFEEF04BD) and the children
// "StringFileInfo" (tables keyed by language, holding key and value strings) and
// "VarFileInfo" (a "Translation" value of DWORDs).
#include <algorithm>

#include "byte_reader.h"
#include "win/constants.h"

namespace zyl::win::resource {

namespace {

constexpr int kMaxDepth = 8;

struct Node {
  std::u16string key;
  uint16_t type = 0;
  Bytes value;       // Binary values.
  std::u16string text;  // Text values, without terminating zeros.
  std::vector<Node> children;
};

bool read_node(Bytes block, size_t start, int depth, Node& node, size_t& end) {
  if (depth > kMaxDepth) {
    return false;
  }
  ByteReader reader(block, start);
  uint16_t length = 0;
  uint16_t value_length = 0;
  if (!reader.u16(length) || !reader.u16(value_length) || !reader.u16(node.type)) {
    return false;
  }
  if (length < 6 || length > block.size() - start) {
    return false;
  }
  end = start + length;
  ByteReader inside(block.first(end), reader.offset());
  if (!inside.wstring(node.key)) {
    return false;
  }
  inside.align4();
  if (node.type == 1) {
    // Text: up to the stated units or the node's end, stopping at a zero.
    const size_t value_end = std::min(inside.offset() + size_t{value_length} * 2, end);
    uint16_t unit = 0;
    while (inside.offset() + 2 <= value_end && inside.u16(unit) && unit != 0) {
      node.text.push_back(static_cast<char16_t>(unit));
    }
    inside.seek(value_end);
  } else if (!inside.bytes(value_length, node.value)) {
    return false;
  }
  inside.align4();
  while (!inside.at_end()) {
    Node child;
    size_t child_end = 0;
    if (!read_node(block.first(end), inside.offset(), depth + 1, child, child_end)) {
      return false;
    }
    node.children.push_back(std::move(child));
    inside.seek(child_end);
    inside.align4();
  }
  return true;
}

bool read_fixed(Bytes value, FixedFileInfo& fixed) {
  ByteReader reader(value);
  uint32_t signature = 0;
  if (!reader.u32(signature) || signature != VS_FFI_SIGNATURE) {
    return false;
  }
  return reader.u32(fixed.struct_version) && reader.u32(fixed.file_version_ms) && reader.u32(fixed.file_version_ls) &&
         reader.u32(fixed.product_version_ms) && reader.u32(fixed.product_version_ls) &&
         reader.u32(fixed.file_flags_mask) && reader.u32(fixed.file_flags) && reader.u32(fixed.file_os) &&
         reader.u32(fixed.file_type) && reader.u32(fixed.file_subtype) && reader.u32(fixed.file_date_ms) &&
         reader.u32(fixed.file_date_ls);
}

}  // namespace

std::optional<VersionInfo> read_version(Bytes data) {
  Node root;
  size_t end = 0;
  if (!read_node(data, 0, 0, root, end) || root.key != u"VS_VERSION_INFO") {
    return std::nullopt;
  }
  VersionInfo info;
  if (!root.value.empty()) {
    FixedFileInfo fixed;
    if (!read_fixed(root.value, fixed)) {
      return std::nullopt;
    }
    info.fixed = fixed;
  }
  for (const Node& child : root.children) {
    if (child.key == u"StringFileInfo") {
      for (const Node& table : child.children) {
        VersionStringTable strings{table.key, {}};
        for (const Node& entry : table.children) {
          strings.strings.emplace_back(entry.key, entry.text);
        }
        info.string_tables.push_back(std::move(strings));
      }
    } else if (child.key == u"VarFileInfo") {
      for (const Node& var : child.children) {
        if (var.key != u"Translation") {
          continue;
        }
        ByteReader reader(var.value);
        uint32_t translation = 0;
        while (reader.u32(translation)) {
          info.translations.push_back(translation);
        }
      }
    }
  }
  return info;
}

}  // namespace zyl::win::resource
