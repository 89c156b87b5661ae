// Saving the document to a .KDX file and opening one, with the file dialogs,
// the overwrite question, the progress box and the window title around the
// file work.
#pragma once

#include <string>

class TTablatureApp;

// Saves the document: under its FileName unless AskName is set or it has
// none, in which case the user picks a name first. Updates the title and
// clears Modified on success; failures are shown in a message box.
void SaveDocument(TTablatureApp& app, bool AskName);

// Lets the user pick a .KDX file and loads it in place of the document.
void OpenDocument(TTablatureApp& app);

// What Open does with a file that is not a .KDX song but reads as text tab.
enum class TextTabs {
  kAsk,     // asks "NAME is a text tab. Import it?" (Open)
  kImport,  // imports it (the file named on the command line)
};

// Loads the .KDX file at path in place of the document; a refusal is shown
// in a message box. A text tab is imported instead (text_tabs), and then
// the song stays untitled and modified.
void OpenDocumentAt(TTablatureApp& app, const std::string& path, TextTabs text_tabs);

// The file named on the command line, once the start-up checks have passed:
// opened as Open would, a text tab imported without asking, and a path where
// nothing exists yet names the empty song, so that Save writes there.
void OpenStartFile(TTablatureApp& app, const std::string& path);
