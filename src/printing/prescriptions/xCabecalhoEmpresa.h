// The company's heading lines of the prescription prints, and the stamp of a prescription
// over the attendance's items: made and filled in one place for every layout.
#pragma once

#include <QRectF>

class TDados;

namespace report {
class Band;
class Label;
class Picture;
}

namespace impresso {

struct LinhasEmpresa;

struct RotulosEmpresa {
    report::Label *razao, *cnpj, *endereco, *cidade, *telefone, *email;
};

// The name in bold (`tamanhoRazao` points) and the five lines below it, in `area`'s width
// from its top.
RotulosEmpresa criaRotulosEmpresa(report::Band& banda, const QRectF& area, qreal tamanhoRazao);
void preencheRotulosEmpresa(const RotulosEmpresa& rotulos, const LinhasEmpresa& linhas);
// The heading lines and the logo from the current company (opened when closed).
void preencheEmpresaELogo(TDados& dados, const RotulosEmpresa& rotulos, report::Picture* logo);

// A label in Arial of `pontos` points and `estilo` (report::FontStyle flags).
report::Label* rotuloArial(report::Band& banda, const QRectF& area, const QString& texto, qreal pontos = 8,
                           int estilo = 0);
// A bold caption of `largura` mm at (x, y) and the value label of `larguraValor` after
// it, both 4 mm high in 8 points; returns the value label.
report::Label* campoRotulado(report::Band& banda, qreal x, qreal y, qreal largura, qreal larguraValor,
                             const QString& rotulo);
// "Data: ", "Horário: " and "Página:" with their values along the footer from `x`,
// `passo` mm apart, in 7 points; returns where the next text may start.
qreal rodapeDataHoraPagina(report::Band& rodape, qreal x, qreal passo);

// The professional of the items' stamp (the user's on a type-3 attendance, else the
// responsible one): name, and the council as "TIPO - N / UF".
void preencheCarimboItens(TDados& dados, report::Label* medico, report::Label* conselho);

// The patient block of the item lists: the shared patient and plan put on the
// attendance's, then the name, birth date, age in years at the attendance and
// "Atendimento: " with its key.
struct RotulosPaciente {
    report::Label *nome, *nascimento, *idade, *atendimento;
};
void preencheRotulosPaciente(TDados& dados, const RotulosPaciente& rotulos);

// A label of a row that must stay whole on the page: at `x` when its text fits before
// `direita`, else further left down to just after the text of `anterior`; past that it
// breaks between words and grows downwards.
void encaixaNaLinha(report::Label& rotulo, const report::Label& anterior, qreal x, qreal direita);

// Item lines that break between words and grow, `largura` wide at most; the second one
// starts under every line the first one takes (and never above `topoSegunda`).
void quebraLinhasItem(report::Label& primeira, report::Label& segunda, qreal largura, qreal topoSegunda);

// "Página: " and the page number in `rotulo`, before each print of `rodape`.
void numeraPaginas(report::Band& rodape, report::Label* rotulo);

}  // namespace impresso
