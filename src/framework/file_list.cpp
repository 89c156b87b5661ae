// Filling the file list from a directory listing and telling the dialog
// where its focus is.
#include "framework/file_list.h"

#include "framework/group.h"
#include "os/file_system.h"
#include "os/printable_text.h"

// Turns a directory listing into list entries, directories first, and tells the owner which entry
// has the focus. Moving the focus and gaining it both end in Notify, which stays silent while the
// list is being refilled or isn't focused.
TFileList::TFileList(const TRect& bounds, TScrollBar* v_scroll_bar)
    : TListViewer(bounds, 1, nullptr, v_scroll_bar) {}

void TFileList::ReadDirectory(const std::string& dir, const std::string& wildcard) {
  const platform::DirectoryListing listing = platform::ListDirectory(dir, wildcard);
  readable_ = listing.readable;
  entries_.clear();
  for (const std::string& name : listing.directories) entries_.push_back({name, true});
  for (const std::string& name : listing.files) entries_.push_back({name, false});
  // Keeps focus changes made during the refill from reaching the dialog, which would replace the
  // text in its input line.
  quiet_ = true;
  topItem = 0;
  focused = 0;
  SetRange(static_cast<int>(entries_.size()));
  quiet_ = false;
  DrawView();
}

const TFileEntry* TFileList::FocusedEntry() const {
  // In an empty list focused is 0, which is already out of range, so the result is nullptr.
  if (focused < 0 || focused >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[static_cast<size_t>(focused)];
}

std::string TFileList::GetText(int item, int max_chars) {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
  const TFileEntry& e = entries_[static_cast<size_t>(item)];
  // A name on disk may hold control characters; they show as '?'.
  std::string text = platform::PrintableText(e.directory ? e.name + "/" : e.name);
  // A negative max_chars means no limit. The slash is already added and counts: "docs/" cut to 3
  // gives "doc".
  if (max_chars >= 0 && static_cast<int>(text.size()) > max_chars) {
    text.resize(static_cast<size_t>(max_chars));
  }
  return text;
}

void TFileList::Notify() {
  if (!quiet_ && (state & sfFocused) && FocusedEntry() != nullptr) {
    Message(owner, evBroadcast, cmFileFocused, this);
  }
}

void TFileList::FocusItem(int item) {
  TListViewer::FocusItem(item);
  Notify();
}

void TFileList::SetState(uint16_t flags, bool enable) {
  TListViewer::SetState(flags, enable);
  // Arriving in the list announces its current entry, although the focus within the list hasn't
  // moved.
  if ((flags & sfFocused) && enable) Notify();
}
