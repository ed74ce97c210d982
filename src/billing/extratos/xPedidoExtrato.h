// What the inpatient-account dialog asks of a statement: the attendance, the ticked
// periods and item types, the charge state, the window of date and time, the business
// unit, the mode captions and where the print goes.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "billing/extratos/xLinhasExtrato.h"

namespace extrato {

enum class Saida { Previa, Impressora, Prepara, Arquivo };

struct PedidoExtrato {
    int codigocps = 0;
    QList<int> periodos;   // INTER2NO of the ticked periods
    // The ticked type letters of the dialog's list ("X" for the materials and medicines).
    QString tipos = QStringLiteral("ACDEGHMNOPQRTSUVX");
    // "Cobrança": 0 "Sim" (COBRAR "S" or empty), 1 "Não", 2 "Hon.", 3 "Bloq.", others no filter.
    int cobranca = 0;
    bool imprimirTudo = false;   // "Imprimir Tudo": no window
    QDateTime de, ate;           // the window; the end takes the minute's last second
    int unidadeNegocio = 0;      // 0: every business unit
    Condensacao condensa = Condensacao::Nenhuma;
    bool condensaMatMed = false;
    bool pacote = false;
    bool simplificada = false;   // "* Simpl."
    bool nomeMedico = false;     // the professional's name on each fee line
    bool auditoria = false;      // "Auditoria": the layout for the plan's auditor
    bool precoCusto = false;     // "a Preço de Custo": mat/med at their average unit cost
    bool imprimeData = true;     // the item's date column
    QString tipoAtend;           // the dialog's attendance-type text
    bool justificativas = true;  // the disallowance layout's justification bands
    Saida saida = Saida::Previa;
    QString arquivo;             // the PDF file of Saida::Arquivo
};

// The sixteen fee types of the dialog's list, in its order, then "X".
inline const QString& TiposDaLista()
{
    static const QString t = QStringLiteral("ACDEGHMNOPQRTSUVX");
    return t;
}

}  // namespace extrato
