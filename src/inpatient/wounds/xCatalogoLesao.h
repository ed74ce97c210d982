// The columns of a wound-dressing lesion row as the screens show them: the page and group
// each stands in, its caption, the codes its choices store and the range a quantity
// takes. The wound-dressing screen, the nursing chart's wound tab and the prints read it,
// so a caption or a code is written once.
#pragma once

#include <QList>
#include <QString>
#include <span>

namespace db {
class DataSet;
}

namespace wounds {

enum class PaginaLesao { Tipo, Caracteristica, Prescricao, Observacao };

enum class TipoCampoLesao {
    Marca,        // "S" checked, "N" unchecked, null untouched
    Escolha,      // the code of the chosen option, null when none
    Quantidade,   // a whole number of units
    Texto,        // a short free text
    Memo,         // the lesion's free observation
};

struct OpcaoLesao {
    QString codigo;
    QString legenda;
};
// The choices of a "code|caption;code|caption" text; none for null.
QList<OpcaoLesao> OpcoesLesao(const char* opcoes);

struct CampoCatalogoLesao {
    const char* coluna;
    TipoCampoLesao tipo;
    PaginaLesao pagina;
    const char* grupo;        // the caption of the box it stands in; null: on the page itself
    const char* legenda;      // the control's caption
    const char* opcoes;       // choices: "code|caption;code|caption"
    int maximo;               // quantities: the largest value taken (from 0); 0: no range
    const char* componente;   // the control's name where a screen's rule reaches it; null: the column

    QList<OpcaoLesao> listaOpcoes() const;
    QString nomeComponente() const;
    bool temFaixa() const { return tipo == TipoCampoLesao::Quantidade && maximo > 0; }
};

// In page order, each page's columns as they stand from top to bottom.
std::span<const CampoCatalogoLesao> CatalogoLesao();
const CampoCatalogoLesao* CampoLesaoPorColuna(const QString& coluna);

// The caption of a choice's code in the catalogue; empty for an unknown column or code.
QString LegendaOpcaoLesao(const QString& coluna, const QString& codigo);

// Makes the open lesion dataset refuse a quantity outside its range when it is typed:
// "'11' não é um valor válido para o campo 'QUANTGAZE'. A faixa permitida é de 0 a 10".
void AplicaFaixasLesao(db::DataSet& lesoes);

}  // namespace wounds
