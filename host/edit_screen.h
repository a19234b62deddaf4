// Where `qshost edit` shows the property sheet, chosen once before the host's
// window exists:
// - the headless screen, with --headless or --script (a script acts only on
//   the headless screen), or when there is no display (DISPLAY unset): a
//   script acts on the dialogs, or nobody does and they close at once with
//   nothing changed;
// - the X display otherwise, where a person uses the dialogs.
#pragma once

enum class EditScreen { kHeadless, kDisplay };

// Throws CommandError (status 1) when a display is named but cannot be opened.
EditScreen ChooseEditScreen(bool headlessAsked);
