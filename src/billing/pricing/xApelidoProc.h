// How a procedure code is printed or sent: the code the plan in Dados.Convenio uses for
// it (its alias, the SUS group in front of a SUS code, the specialty's consultation
// code), and the TUSS code or name of a code for a plan.
#pragma once

#include <QDateTime>
#include <QString>

class TDados;

namespace conta {

QString ApelidoProc(TDados& dados, const QString& codigoamb);

// Kind "N" gives the TUSS name, any other kind the TUSS code. Without a TUSS term, kind
// "C" gives the code itself and kind "N" the given description.
QString ApelidoProcTUSS(TDados& dados, const QString& codigoamb, const QString& TipoCodNome, int Convenio,
                        const QString& TabOrigem, const QDateTime& Data, const QString& Descricao);

}  // namespace conta
