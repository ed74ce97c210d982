// What the bulletin, the ICU visit and the nursing consultation prints share: the
// institution block of the page header, the rights of the program being used, the
// printed text of a stored text or blob.
#pragma once

#include <QString>
#include <QVariant>

namespace report {
class Band;
class Label;
class Picture;
}  // namespace report

namespace modelosdoc {

// The institution block: logo, name, address, city, e-mail, telephone and CNPJ.
struct CabecalhoEmpresa {
    report::Picture* logo = nullptr;
    report::Label *nome = nullptr, *endereco = nullptr, *cidade = nullptr, *email = nullptr, *telefone = nullptr,
                  *cnpj = nullptr;
};
// Lays the block out at the top of `banda` (the logo at the left, `largura` in layout pixels).
CabecalhoEmpresa MontaCabecalhoEmpresa(report::Band& banda, qreal largura);
// Fills it from the current company of the data module (empty without one).
void PreencheCabecalhoEmpresa(CabecalhoEmpresa& cabecalho);

// The page footer: "Data: ", "Horário: ", "Página:", the logged user's name, the form's
// name and the maker's credit line (the user and credit filled by PreencheRodapeModelos).
struct RodapeModelos {
    report::Label *usuario = nullptr, *credito = nullptr;
};
RodapeModelos MontaRodapeModelos(report::Band& banda, qreal largura, const QString& formulario);
void PreencheRodapeModelos(RodapeModelos& rodape);

// The rights of the program being used (the rights row the data module stands on);
// the master user holds them all.
struct Direitos {
    bool incluir = false, alterar = false, excluir = false;
};
Direitos DireitosDoProgramaAtual();

// The maker's credit line of the page footers.
QString LinhaCredito();

// A stored text as printed: blobs as their plain text, null as empty.
QString TextoImpresso(const QVariant& valor);

}  // namespace modelosdoc
