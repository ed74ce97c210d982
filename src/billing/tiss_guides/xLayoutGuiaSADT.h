// The two SP/SADT guide layouts as data: the page and the bands' heights, every box of
// the header, the executing blocks and the footer with its place, size, caption and the
// label it fills, and the grids of the requested procedures, the lines, the team and the
// series dates. The form lays out whichever it is given.
#pragma once

#include <QRectF>
#include <array>
#include <vector>

#include "billing/tiss_guides/xCabecalhoGuiaSADT.h"
#include "billing/tiss_guides/xGuiaSADT.h"
#include "billing/tiss_guides/xRegrasGuiaSADT.h"
#include "billing/tiss_guides/xRotulosGuiaSADT.h"
#include "platform/report/PageSetup.h"

enum class BandaSADT { Cabecalho, Colunas, Executante, Rodape };

enum class TipoCaixaSADT {
    Caixa,     // framed, caption above, value below
    Texto,     // a value alone, unframed
    Legenda,   // a caption alone
    Secao,     // a title across the band on grey; its x and size are the band's
};

// Where a box takes its value at set-up: a column of the attendance (Dados.CPS1, as text
// or as a date), the plan, the patient, the company or the logged user, or a box the
// guide's computation gives (CaixasSADT).
enum class OrigemSADT { Nenhuma, Atendimento, DataDoAtendimento, Convenio, Paciente, Empresa, Usuario, Calculo };

struct CaixaSADT {
    BandaSADT banda;
    TipoCaixaSADT tipo;
    QRectF caixa;                                  // mm in its band
    const char* texto;                             // caption, legend or title
    report::Label* RotulosGuiaSADT::*rotulo;       // the label it fills, or null
    Qt::Alignment alinhamento;                     // of the value; zero: left
    qreal corpo;                                   // a legend's own size; zero: the layout's
    int estilo;                                    // of a value (report::Italic …)
    OrigemSADT origem;
    const char* campo;
    QString CaixasSADT::*calculado = nullptr;    // the computed box, for OrigemSADT::Calculo
};

// A cell of a grid: left, width and alignment.
struct CelulaSADT {
    qreal x, largura;
    Qt::Alignment alinhamento = {};
};

struct LayoutGuiaSADT {
    LayoutSADT tipo;
    FonteGuiaSADT fonte;
    qreal largura;                                 // the bands' width
    report::Margins margens;
    qreal alturaCabecalho, alturaColunas, alturaSolicitadas, alturaExecutante, alturaRodape;
    bool reguaSolicitadas;                         // a rule above the requested rows
    bool linhaEmBranco;                            // no item: the line prints once, blank
    bool equipe;                                   // the team query and its rows in the footer
    bool guiaPrincipalDaColuna;                    // box 3 from GUIAPRINCIPAL, else the Bradesco rule
    bool assinaturaSolicitante;                    // box 20's scanned signature
    std::array<const char*, 2> titulo;
    std::array<QRectF, 2> caixaTitulo;
    qreal corpoTitulo;
    QRectF logoConvenio, logoEmpresa;
    QRectF imagemSolicitante, imagemExecutante;    // empty: none
    // "Pág:", the page number and "/" with the count.
    BandaSADT bandaPagina;
    QRectF legendaPagina, numeroPagina, totalPaginas;
    qreal corpoPagina;
    // Five requested rows: the "n-" legend, table, code, description, quantities.
    std::array<CelulaSADT, 6> solicitadas;
    ColunasLinhaSADT linha;
    // Four team rows: degree, code, name, council, number, UF, CBO.
    std::array<CelulaSADT, 7> equipeCelulas;
    qreal yEquipe, passoEquipe, alturaEquipe;
    // Ten series dates in two rows of five: 1, 3, 5, 7, 9 above 2, 4, 6, 8, 10.
    QRectF serie;
    qreal passoSerieX;
    std::vector<CaixaSADT> caixas;
};

const LayoutGuiaSADT& DadosLayoutGuiaSADT(LayoutSADT layout);
