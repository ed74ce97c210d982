// The box that tells who posted an account item of materials and drugs and who changed
// it last, with the stock traceability of the unit delivered when the item came out of
// the stock (its exit line, and through the exit's bar code the stock entry: invoice,
// supplier, batch and expiry). The attendance record and the surgery bulletin show it.
#pragma once

#include <QString>

class TDados;

struct AuditoriaItem {
    QString usuarioInclusao, usuarioAlteracao;   // USER1, USER2
    QString dataInclusao, dataAlteracao;         // DATA1, DATA2
    QString ipInclusao, versaoInclusao;          // IP, VERSAO
    QString ipAlteracao, versaoAlteracao;        // IP1, VERSAO1
    int saida = 0;                               // SAIDA: the stock exit line, 0 when none
};

// The text of the box: every line ends with "\r" but the last version line, as the box
// has always shown it.
QString TextoAuditoriaItem(TDados& dados, const AuditoriaItem& item);
// The text in an information box.
void MostraAuditoriaItem(TDados& dados, const AuditoriaItem& item);
