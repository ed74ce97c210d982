// One copy of a payment receipt, as the receipt prints lay two or three of them one under
// the other on an A4 page: the company header, "R  E  C  I  B  O", the references, the
// amount, the sentence, the professional, the place and date, the signature lines and the
// copy label. The prints fill the labels; what a member does not print it leaves empty.
#pragma once

#include <QString>

class TDados;

namespace report {
class Band;
class Label;
class Picture;
}  // namespace report

namespace recibos {

struct ViaRecibo {
    report::Picture* logo;
    report::Label *razao, *endereco, *cidade, *email, *telefone, *cnpj, *impresso;
    report::Label *tituloInstituicao;   // an issuer title in place of the company header
    report::Label *titulo, *referencia1, *referencia2, *referencia3, *referencia4, *valor;
    report::Label *frase, *profissional, *localData;
    report::Label *assinatura, *assinaturaPaciente, *via;
};

constexpr double kAlturaVia = 92;   // mm: three copies on an A4 page

// The copy's controls from `topo` (mm) in the band.
ViaRecibo criaVia(report::Band& banda, double topo);
// The company header and the print moment of the copy, from the current company.
void preencheEmpresa(TDados& dados, ViaRecibo& via);
// Shows or hides the company header of the copy (logo, name, lines and their captions).
void mostraEmpresa(ViaRecibo& via, bool mostra);

// "1.234,50": money in the receipts' pattern "#,##0.00".
QString Dinheiro(double valor);
// "Salvador, 5 de Março de 2024".
QString LocalEData(const QString& cidade, const QDate& data);
// The month's name, "Janeiro" to "Dezembro".
QString NomeMes(int mes);

}  // namespace recibos
