// The two SP/SADT guide layouts as data: the page and the bands' heights, every box of
// the header, the executing blocks and the footer with its place, size, caption and the
// label it fills, and the grids of the requested procedures, the lines, the team and the
// series dates. The form lays out whichever it is given.
#pragma once

#include <QRectF>
#include <array>
#include <vector>

#include "billing/tiss_guides/xCabecalhoGuiaSADT.h"
#include "billing/tiss_guides/xRegrasGuiaSADT.h"
#include "platform/report/PageSetup.h"

namespace report {
class Label;
}

// The labels the boxes fill; one the layout has not stays null.
struct RotulosGuiaSADT {
    report::Label *w_Guia = nullptr, *w_GuiaPrincipal = nullptr, *w_CodigoCPS = nullptr, *w_ANS = nullptr,
                  *w_NumeroPrestador = nullptr, *w_DataAutoriza = nullptr, *w_Senha = nullptr, *w_ValidadeSenha = nullptr,
                  *w_Emissao = nullptr, *w_Matricula = nullptr, *w_Plano = nullptr, *w_ValidadeCarteira = nullptr,
                  *w_Nome = nullptr, *w_Cartao = nullptr, *QR12 = nullptr;
    report::Label *w_CNPJSol = nullptr, *w_RazaoSocialSol = nullptr, *w_CNESSol = nullptr, *w_MedicoSolicita = nullptr,
                  *w_TipoConselhoSol = nullptr, *w_CremebSol = nullptr, *w_UFSol = nullptr, *w_CBOSol = nullptr,
                  *w_Tipo = nullptr, *w_DataSolicitacao = nullptr, *w_CidCodigo = nullptr, *w_CID = nullptr;
    std::array<report::Label*, 5> w_tabela{}, cod{}, proc{}, qtde{}, aut{};
    report::Label *w_CNPJ = nullptr, *w_ProfExecutante = nullptr, *QRLabel106 = nullptr, *w_Endereco = nullptr,
                  *w_Municipio = nullptr, *w_UF = nullptr, *w_IBGE = nullptr, *w_CEP = nullptr, *w_CNES = nullptr;
    // The one executing professional of the older layout.
    report::Label *w_CPF = nullptr, *w_Medico = nullptr, *w_TipoConselhoExec = nullptr, *w_CREMEB = nullptr,
                  *w_UFCREMEB = nullptr, *w_CBOS = nullptr, *w_Grau = nullptr;
    report::Label *w_TipoAtendimento = nullptr, *w_Acidente = nullptr, *w_TipoConsulta = nullptr,
                  *w_Encerramento = nullptr, *w_Motivo = nullptr, *w_TipoDoenca = nullptr, *w_TempoDoenca = nullptr;
    // One execution line, left to right (the third the "a" between the hours).
    std::array<report::Label*, 13> linha{};
    // The executing team of 3.00.01.
    std::array<report::Label*, 4> grauPart{}, codOperadora{}, NomeProf{}, w_TipoConselho{}, NumConselho{}, UF{},
        QRLabelCBO{};
    std::array<report::Label*, 10> ProcSerie{};
    report::Label *w_Observacao = nullptr, *w_Hon = nullptr, *w_Tax = nullptr, *w_Mat = nullptr, *w_OPME = nullptr,
                  *w_Med = nullptr, *w_Diarias = nullptr, *w_Gases = nullptr, *w_TotalGeral = nullptr;
    // The dated signature boxes: requester, authoriser, beneficiary, contractor.
    report::Label *QRLabel108 = nullptr, *QRLabel107 = nullptr, *w_DataBeneficiario = nullptr,
                  *w_DataContratado = nullptr, *w_Usuario = nullptr, *w_ApelidoEmpresa = nullptr,
                  *w_RazaoExecutante = nullptr;
    report::Label* TotalPaginas = nullptr;   // "/" and the page count
};

enum class BandaSADT { Cabecalho, Colunas, Executante, Rodape };

enum class TipoCaixaSADT {
    Caixa,     // framed, caption above, value below
    Texto,     // a value alone, unframed
    Legenda,   // a caption alone
    Secao,     // a title across the band on grey; its x and size are the band's
};

// A value the box takes straight from a column at set-up.
enum class OrigemSADT { Nenhuma, Atendimento, Empresa };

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
