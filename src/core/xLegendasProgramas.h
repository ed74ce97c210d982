// The menu entries whose caption is not the name of the program whose rights they check:
// the administrator grants by what the user sees in the menu, and the rights are kept
// under the programs' names (ws-acessos).
#pragma once

#include <QString>
#include <QStringList>

// The programs whose rights the menu entry of this caption checks (any letter case);
// empty when the caption checks only a program of its own name, or is no caption.
QStringList ProgramasDaLegenda(const QString& legenda);

// The captions of the menu entries that check this program's rights, besides its own name.
QStringList LegendasDoPrograma(const QString& programa);

// Every program the program asks the rights check about: those the captions above name,
// then the others (ProgramaConhecido).
QStringList ProgramasComLegenda();

// Whether the program asks the rights check about this name (a program, a form's named
// right, or a caption above), in any letter case and spacing.
bool ProgramaConhecido(const QString& nome);
// The name as the program asks it ("Comprovante de Prestação de Serviço  (CPS)" for
// "comprovante de prestação de serviço (cps)"); empty when it asks no such name.
QString NomeConhecido(const QString& nome);

// Every name of ProgramaConhecido: the programs, then the captions.
QStringList NomesConhecidos();
