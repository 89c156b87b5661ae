// TFileList: the list of a file dialog: the subdirectories of one directory
// (shown with a trailing "/", ".." first to go up) and then the files that
// match the dialog's wildcard. While the list has the focus, every move of
// its focus broadcasts cmFileFocused so the dialog can show the entry.
#pragma once

#include <string>
#include <vector>

#include "framework/list_viewer.h"

// Broadcast to the owner when the focus of a focused file list moves; infoPtr
// is the list.
constexpr uint16_t cmFileFocused = 801;

struct TFileEntry {
  std::string name;
  bool directory = false;
};

class TFileList : public TListViewer {
 public:
  TFileList(const TRect& bounds, TScrollBar* v_scroll_bar);

  // Lists dir (absolute, ending with "/") for wildcard and focuses the first
  // entry without a broadcast.
  void ReadDirectory(const std::string& dir, const std::string& wildcard);
  const std::vector<TFileEntry>& Entries() const { return entries_; }
  // False when the directory could not be read (the list then holds "..").
  bool Readable() const { return readable_; }
  // The focused entry, nullptr for an empty list.
  const TFileEntry* FocusedEntry() const;

  std::string GetText(int item, int max_chars) override;
  void FocusItem(int item) override;
  void SetState(uint16_t flags, bool enable) override;

 private:
  void Notify();

  std::vector<TFileEntry> entries_;
  bool readable_ = true;
  bool quiet_ = false;
};
