// The three layouts of the inpatient summary guide as data: which one a plan's TISS
// version takes, the heights and rows that differ, and the boxes of each header.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

enum class LayoutResumo { Antigo, V3_00_01, V4_01_00, Agrupado };

// The layout for a plan's TISS version; with `guiaResumoIntNova` ("S") any unlisted
// version takes the grouped layout instead of the older one.
LayoutResumo LayoutResumoPorVersao(const QString& versao, bool guiaResumoIntNova);

// Where a header box takes its value from.
enum class FonteCaixa {
    CPS1,       // Dados.CPS1 column
    Convenio,   // Dados.Convenio column
    Empresa,    // Dados.Empresas column
    Paciente,   // Dados.Paciente column
    Periodo,    // the first printed period
    Rotulo,     // a label the handlers fill, by its name (w_Guia …)
    Fixo,       // the text given
    Vazio,      // an empty box
};

// One box: its caption (none for a second value in the same frame), position and width
// in design pixels, an optional legend under the caption, and its value.
struct CaixaCabecalho {
    const char* legenda;
    int x, y, largura;
    FonteCaixa fonte;
    const char* campo;
    const char* nota = nullptr;
};

struct TituloSecao {
    const char* texto;
    int y;
};

struct TabelaLayoutResumo {
    LayoutResumo tipo;
    const char* nome;              // the class that prints it
    int alturaTitulo;              // the header on page 1 (later pages: 0)
    int alturaEquipe, alturaEquipeDepois;   // the team footer at set-up / from page 2
    int alturaOPMDepois;           // the special-materials band from page 2 (older layout)
    int linhasEquipe;              // team lines a page holds
    bool temTotalOPME;             // "Total de OPME" (OPM codes apart from materials)
    bool alturaEquipePorLinhas;    // the footer shrinks to its filled lines
    bool ultimaCaixaCBO;           // the last team box holds the CBO, else the CPF
    bool tipoFaturamento;          // the billing-type box in the footer
    bool cpfCampo48;               // the code box by the plan's own switch too
    bool guiaUnimedInteira;        // plan kind 3 numbered by NumeraGuiaIntUnimed
    bool guiaNaCaixa7;             // the guide number in box 7 (box 2 the attendance)
    bool cruzObstetrica;           // box 30's cross
    bool tipoAtendimentoPorTabela; // TIPOATEND1 "6"→"1" … instead of minus 5
    bool tipoFaturamentoDoPeriodo; // box 17 from the period's TIPOFATURAMENTO_TISS
    bool recemNascido;             // box 12 "Atend. a RN"
    bool viaDaColuna;              // box 52 also from the item's VIA
    bool tabelaDoServico;          // box 48 prefers the fee table's TABPADRAOTISS
    QString acrescimoInicial;      // box 54 before its rule
    int bandaEsquerda, bandaLargura;   // the items and team bands
    QStringList colunasItens;      // the items header's captions
    QStringList colunasEquipe;     // the team captions, seq to last box
    QStringList legendasTotais;    // the totals row: "caption|label" (w_H …)
    QStringList legendasDatas;     // the signature and date boxes: "caption|label" (label may be empty)
    QString legendaTipoFaturamento;   // the billing-type box, when there is one
    bool ajustaLargura;            // preview fit to width, else whole page
    std::vector<TituloSecao> secoes;
    std::vector<CaixaCabecalho> caixas;
};

const TabelaLayoutResumo& DadosLayoutResumo(LayoutResumo layout);
QString TituloResumoInternacao();
