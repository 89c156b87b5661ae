// The question "Save first?" asked before the document is replaced (New,
// Open) or the program ends.
#pragma once

class TTablatureApp;

// Asks whether to save a modified document (Yes saves it, asking for a name
// when it has none). Returns true when the user cancelled, so that the caller
// does not go on; false when the document was not modified, or after Yes or No.
bool QuerySaveModified(TTablatureApp& app);

// What the caller does after QuerySaveModified.
enum class SaveQuery { Proceed, Cancelled };
// QuerySaveModified read as the user's answer.
inline SaveQuery AskToSaveModified(TTablatureApp& app) {
  return QuerySaveModified(app) ? SaveQuery::Cancelled : SaveQuery::Proceed;
}
