// The print of a user's report: fixed-pitch lines, each column's text fitted to its
// width in characters and joined by one blank, so that the columns line up in the
// report's detail font; group headers of up to four levels, the level-1 group total and
// the report's total line.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/Report.h"
#include "tools/xCabecalhoFerramentas.h"

namespace db {
class DataSet;
class Field;
}  // namespace db

namespace report {
class GroupBand;
class Label;
class DataRichText;
class Shape;
}  // namespace report

// One definition of a report's result column (a row of RELATORIOS1).
struct DefinicaoColuna {
    QString campo, titulo, alinhamento, mascara, totaliza, grupo, totalGrupo;
    int tamanho = 0;
    int grafico = 0;
    bool temGrafico = false;   // GRAFICO not null
    bool agrupa() const { return !grupo.isEmpty() && grupo != QLatin1String("0"); }
};
// The definitions of a report in ORDEM order, read from its definitions dataset (left on
// the row it stood on).
std::vector<DefinicaoColuna> DefinicoesDe(db::DataSet& relatorios1);
// Gives each result column its format from the definition at the same position: the
// display format of numeric and date columns, the edit mask of the others.
void FormataColunas(db::DataSet& resultado, const std::vector<DefinicaoColuna>& definicoes);

class TRelSQL : public report::Report {
public:
    TRelSQL();

    struct Opcoes {
        QString titulo;                 // the report's name ("Relatório Dinâmico" when empty)
        bool paisagem = false;
        bool zebra = false;
        bool numera = false;            // row numbers
        bool linha = false;             // a rule under every row
        bool totalDoGrupo = false;      // the level-1 group footer
        bool textoRico = false;         // the ATENDIMENTO column as rich text in each row
        QString fonte;                  // empty: "Courier New"
        int tamanhoFonte = 0;           // 0: 9
        int colunas = 1;
    };
    // Lays the print out over `resultado` (left on its first row) with the report's
    // definitions; the title lines come from the company of user.ini's "empresa", else
    // the first company, read without moving the shared company record.
    void Prepara(db::DataSet& resultado, std::vector<DefinicaoColuna> definicoes, const Opcoes& opcoes);

    // The choices of the parameter dialog, printed under the title.
    QStringList Parametros;

    // The lines, as the print builds them (public for the bands' hooks).
    QString LinhaTitulo() const;
    QString LinhaDetalhe();
    QString LinhaTotal() const;

private:
    const DefinicaoColuna* definicaoDoCampo(const QString& campo) const;
    QString textoAjustado(const db::Field& campo, const QString& texto, int tamanho) const;

    db::DataSet* resultado_ = nullptr;
    std::vector<DefinicaoColuna> definicoes_;
    Opcoes opcoes_;
    std::vector<double> totais_;
    double totalGrupo_ = 0;
    int linhas_ = 0;
    bool cinza_ = false;

    CabecalhoFerramentas empresa_;
    report::Label *titulo_, *parametros_;
    report::Label *cabecalho_, *detalhe_, *total_, *rotuloTotalGrupo_, *valorTotalGrupo_;
    report::Shape* regua_;
    report::DataRichText* atendimento_;
    report::GroupBand* grupos_[4] = {};
    report::Label* rotulosGrupo_[4] = {};
    report::Band* detalheBanda_ = nullptr;
};
