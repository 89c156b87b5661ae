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

// Loads the .KDX file at path in place of the document (the file named on
// the command line); a refusal is shown in a message box.
void OpenDocumentAt(TTablatureApp& app, const std::string& path);
