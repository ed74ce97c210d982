// The fee-table choice of a health plan belongs to the account pricing, which sits above
// this module; it assigns its two routines here when its rules are installed
// (LigaRegrasItensConta in billing/pricing/xRegrasItensConta.h, called at start-up right
// after CriaDados and by the tests that need it). TDados::BuscarTabela and
// TDados::checaTipoTabelaConv call them.
//
// Shape of what is assigned:
//   buscarTabela(TDados&)                      sets TabProc and TabTaxa for the plan on
//                                              which Convenio stands (the attendance in
//                                              CPS1, the items in CPS2 and Inter3)
//   checaTipoTabelaConv(TDados&, int convenio) true when the plan's TABHON table has
//                                              TABELAHON.PADRAO "8" (the SUS table kind)
//   calculaTotalCPS(TDados&)                   rewrites the stored totals of CPS1's
//                                              attendance
//   apelidoProc(TDados&, codigo)               the plan's code for a procedure code
//   apelidoProcTUSS(TDados&, codigo, tipo,     the TUSS code or name of a code
//                   convenio, tabOrigem, data, descricao)
//   apelidosDeUmaImpressao()                   apelidoProc's answers for one print, each
//                                              plan's rows read once (ApelidosDaImpressao)
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class TDados;

struct RegrasTabelaPreco {
    std::function<void(TDados&)> buscarTabela;
    std::function<bool(TDados&, int convenio)> checaTipoTabelaConv;
    std::function<void(TDados&)> calculaTotalCPS;
    std::function<QString(TDados&, const QString& codigo)> apelidoProc;
    std::function<QString(TDados&, const QString& codigo, const QString& tipo, int convenio, const QString& tabOrigem,
                          const QDateTime& data, const QString& descricao)>
        apelidoProcTUSS;
    std::function<std::function<QString(TDados&, const QString& codigo)>()> apelidosDeUmaImpressao;
};

// The pricing's routines; assigning an empty set takes them away.
RegrasTabelaPreco& RegrasDeTabelaPreco();
// Whether the pricing assigned its routines (calls before that raise std::logic_error).
bool RegrasTabelaPrecoInstaladas();
