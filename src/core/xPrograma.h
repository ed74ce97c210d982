// Program-wide values that the main window's creation sets once and the whole system
// reads: the system code, the workstation's address, the version of the audit stamps,
// the help base address and this program's parameter rows held in memory.
#pragma once

#include <QString>
#include <QStringList>

extern QString NomeSistema;            // "Vorstal"; its parameter rows carry "VORSTAL"
extern QString IPMaquina;              // the workstation's local address
extern QString VersaoSistema;          // "Redoda-" and the program's file version
extern QString URLIndice;              // help pages: forms append their page number
extern bool ProducaoPorUnidadeAtiva;   // parameter ProducaoPorUnidade = "S"

// The parameter cache: element 0 is "NUMEROTOTALVETOR" / "1", then one element per
// parameter row of this program with a value, in the order the database gave them.
// BuscaParametro searches it; it is never reloaded during the run.
extern QStringList VetorConfig;
extern QStringList VetorConfigVal;
