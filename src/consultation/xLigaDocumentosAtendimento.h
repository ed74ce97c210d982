// The desk's certificates, declarations and revisit warning: the installer that hands them
// to the desk's hooks, called by the program's entry.
#pragma once

void LigaDocumentosAtendimento();
