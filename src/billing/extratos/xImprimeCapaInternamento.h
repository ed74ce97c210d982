// The admission cover sheet and the responsibility term of the shared attendance, each
// made for the print, filled from what its caller sets, and sent to the printer or the
// preview through SaidaImpresso.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

class RelatorioCombinadoProntuario;

namespace extrato {

struct PedidoCapaInternamento {
    int codMedico = 0;         // the professional to print; 0, the attendance's
    bool dataAtual = false;    // the admission date and time below, instead of the attendance's
    QDate data;
    QTime hora;
    QString ala, leito, codPrincipal, dataTrans, planoNaoRegulamentado;
    bool guia = true;          // the accommodation with its caption "Guia:"
    bool assinatura = false;   // the professional's scanned signature above the line
    bool dayHospital = false;  // the "Day Hospital" caption
    bool direto = false;
    // The attendance record's output: joined to its general record, else exported to the
    // file, else printed or previewed.
    RelatorioCombinadoProntuario* combinado = nullptr;
    QString arquivoPdf;
};

void ImprimeCapaInternamento(const PedidoCapaInternamento& pedido);
void ImprimeTermoResponsabilidade(bool direto);

}  // namespace extrato
