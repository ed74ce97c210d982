// What the large attendance labels do before they print: the shared patient and plan put
// on the attendance's, and the responsible professional read through Dados.Medicos, which
// is restricted to that professional only while it is read.
#pragma once

#include <QMap>
#include <QString>
#include <vector>

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
}

namespace impresso {

// Opens the plan list when closed, positions the shared patient on the attendance's and
// the plan list on its plan.
void PosicionaEtiquetaGrande(TDados& dados);

// The name of professional `medresp` as Dados.Medicos reads it under the condition
// "WHERE A_MEDICOS = :..."; the dataset's text, open state and row are put back on
// every path.
QString NomeDoResponsavelEmMedicos(TDados& dados, int medresp);

}  // namespace impresso

// An A4 large label: one block at the top of the page, printed once, its rows of captions
// and values laid out from a table. Made once by its caller and reused; each print reads
// the record's positioned attendance anew.
class EtiquetaGrande : public report::Report {
public:
    // The value labels of the block by their source name.
    report::Label* valor(const QString& nome) const { return valores_.value(nome); }
    const report::Document& Gera();
    void Visualiza();

protected:
    EtiquetaGrande(TDados& dados, const QString& titulo);

    // A caption (none when empty) at x and its value after it; one row per line.
    struct Campo {
        const char* rotulo;
        qreal x, largura, larguraValor;
        const char* nome;
    };
    struct Letra {
        QString familia;
        qreal pontos;
        bool rotuloNegrito, valorNegrito;
    };
    void criaLinhas(const std::vector<std::vector<Campo>>& linhas, const Letra& letra, qreal altura, qreal y = 0);
    void poe(const char* nome, const QString& texto);
    virtual void preenche() = 0;

    TDados& dados_;
    report::Band* bloco_;

private:
    QMap<QString, report::Label*> valores_;
};
