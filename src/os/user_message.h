// The one shape of a message for the user that a result carries up from the
// file layer, the document model or the platform: what kind of box it belongs
// in and its text. The layers that make it never show it; the application
// does.
#pragma once

#include <string>
#include <utility>

namespace platform {

enum class MessageKind {
  kNone,  // nothing to say
  kError,
  kWarning,
  kInformation,
};

struct UserMessage {
  MessageKind kind = MessageKind::kNone;
  std::string text;

  // True when there is nothing to show.
  bool Empty() const { return kind == MessageKind::kNone || text.empty(); }

  static UserMessage Error(std::string text) { return {MessageKind::kError, std::move(text)}; }
  static UserMessage Warning(std::string text) { return {MessageKind::kWarning, std::move(text)}; }
  static UserMessage Information(std::string text) {
    return {MessageKind::kInformation, std::move(text)};
  }

  // The text for a line-based stream (standard error): the box's line
  // breaks (CR) become line ends.
  std::string AsLines() const {
    std::string lines = text;
    for (char& c : lines) {
      if (c == '\r') c = '\n';
    }
    return lines;
  }

  bool operator==(const UserMessage&) const = default;
};

}  // namespace platform
