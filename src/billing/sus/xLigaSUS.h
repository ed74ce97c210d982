// Installs the SUS billing's forms into the hooks of the forms below it: the AIH editor
// for the main window, the consultation desk and the admission record, the APAC registry
// for the main window, and the AIH request prints of the desk's attendance tab. Called once
// by the program's entry.
#pragma once

void LigaSUS();
