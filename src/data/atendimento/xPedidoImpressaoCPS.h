// What the attendance record asks of a print: which attendance, where the output goes,
// whether the form prints blank, the captions the record fills from its own controls, the
// page orientation and the signature picture it chose. The printing and billing forms
// take it as it is; the record builds one per click.
#pragma once

#include <QImage>
#include <QString>

namespace report {
class CompositeReport;
}

struct PedidoImpressaoCPS {
    enum class Saida {
        Previa,       // the preview window
        Impressora,   // straight to the printer ("Enviar para Impressora", "Direto p/ Impressora")
        Pdf,          // written to `arquivoPdf`
        Composto,     // added to `composto`, printed later as one job
    };
    enum class Orientacao { Padrao, Retrato, Paisagem };

    int codigocps = 0;
    Saida saida = Saida::Previa;
    QString arquivoPdf;
    report::CompositeReport* composto = nullptr;
    bool emBranco = false;   // "Imprimir Formulário em Branco?" answered Yes

    // Captions the record sets on the form; an empty one leaves the form's own.
    QString w_Ala, w_Leito, w_CodPrincipal, w_Titulo, TipoMemo;

    Orientacao orientacao = Orientacao::Padrao;
    QImage assinatura;   // the professional's scanned signature, null for none

    bool direto() const { return saida == Saida::Impressora; }
};
