// The fixed wording of the blood centres' forms that changes with each revision of their
// paper forms (the consent text, the glossary, the reaction guidelines, the sample
// instructions and dispatch address): one UTF-8 text file per form in the installation's
// forms folder, read at every print; without the file the form prints the wording it
// ships with.
#pragma once

#include <QString>

// config.ini [main] formularios, else the folder "formularios" beside the program.
QString PastaFormulariosHemoterapia();
// Tests and installations without config.ini point it elsewhere; empty restores the default.
void DefinePastaFormulariosHemoterapia(const QString& pasta);

// The text of `arquivo` in the forms folder, else `padrao`.
QString TextoFormularioHemoterapia(const QString& arquivo, const QString& padrao);
