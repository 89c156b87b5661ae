// The one song every fuzz target loads its input into, made once for the
// whole run (a fresh document for each input would cost more than the reader).
#pragma once

#include "document/model/tab_document.h"

inline TabDocument& FuzzEditor() {
  static TabDocument* doc = [] {
    auto* fresh = new TabDocument;
    InitFreshDocument(*fresh);
    return fresh;
  }();
  return *doc;
}
