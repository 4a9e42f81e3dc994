// A skin: the attachments a skeleton can show, filed by (slot index, attachment name). Skins are built at run
// time by copying others and setting single entries; a skin's pictures can be repacked into one atlas.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/skeleton/attachment.hpp"

namespace engine {

class PictureLoader;
struct RepackedSkin;

class Skin {
 public:
  using Key = std::pair<int, std::string>;  // slot index, attachment name
  using Entries = std::map<Key, std::shared_ptr<Attachment>>;

  explicit Skin(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const Entries& GetEntries() const { return entries_; }

  // Null when the skin has no such entry.
  Attachment* GetAttachment(int slotIndex, const std::string& name) const;
  std::shared_ptr<Attachment> GetSharedAttachment(int slotIndex, const std::string& name) const;
  void SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment);
  void RemoveAttachment(int slotIndex, const std::string& name) { entries_.erase({slotIndex, name}); }

  // Every entry of `other` goes into this skin, replacing entries with the same key. AddSkin shares the
  // attachments; CopySkin makes copies of them, so later edits of one skin leave the other alone.
  void AddSkin(const Skin& other);
  void CopySkin(const Skin& other);

  // A new skin whose region pictures all sit in one atlas page (at most 1024×1024, 2 px apart, shrunk when
  // they do not fit). Pictures load through `loader` from `artRoot`/path; a region whose picture cannot be
  // loaded, and every non-rendering attachment, is taken over unchanged.
  RepackedSkin GetRepackedSkin(std::string name, const PictureLoader& loader, const std::string& artRoot) const;

 private:
  std::string name_;
  Entries entries_;
};

struct RepackedSkin {
  std::shared_ptr<Skin> skin;
  std::shared_ptr<const Pixels> atlas;  // null when the skin had no picture to pack
};

}  // namespace engine
