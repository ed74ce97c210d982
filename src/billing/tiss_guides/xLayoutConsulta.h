// The two layouts of the consultation guide as data: the controls of the page in the
// order they are laid, and the switches of the rules that differ between them.
#pragma once

#include <vector>

#include "billing/tiss_guides/xGuiaConsulta.h"
#include "billing/tiss_guides/xNumeroGuiaImpresso.h"

enum class PecaConsulta {
    Caixa,          // a captioned box (CaixaConsulta), with an optional legend under it
    Texto,          // a free label: a fixed text, or a value the set-up fills
    LogoConvenio,   // the plan's LOGOMARCA
    LogoEmpresa,    // the company's LOGO, hidden by the "tiss/ocultalogo" switch
    Observacao,     // the attendance's OBSCPS
    Assinatura,     // the digitised signature the command may show
};

enum class EstiloConsulta {
    Normal,
    Titulo,   // Arial 12 bold, centred
    Centro,   // centred
    Quebra,   // Arial 8, wrapping
    Secao,    // Arial 7 bold
};

using RotuloConsulta = report::Label* GuiaConsulta::*;

struct PecaLayoutConsulta {
    PecaConsulta peca;
    double x, y, largura, altura;
    const char* texto = nullptr;       // the box's caption or the label's fixed text
    RotuloConsulta rotulo = nullptr;   // the member the value label is kept in
    const char* nota = nullptr;        // the legend under a box
    EstiloConsulta estilo = EstiloConsulta::Normal;
};

struct TabelaLayoutConsulta {
    LayoutConsulta tipo;
    double alturaBanda;
    bool bandaFixa;                  // the band named "DetailBand1", not stretching
    VarianteNumeroGuia variante;     // the guide number's rule
    bool somaGuia;                   // the plan's SOMA_GUIA added to the number
    bool maquinetaDoAtendimento;     // box 9: the attendance's MAQUINETA for any plan (else
                                     // "MaquinetaBradescoConsulta" for the Bradesco kinds)
    bool valorPorParametro;          // the value line by plan kind and parameters, the
                                     // authorization message and the private payments
    bool profissionalTiss3;          // the council by its TISS code, the number in the CRM line
    bool credenciadoIntercambio;     // an exchange plan's credentialed professional's entity
    const char* colunaCBO;           // the specialty's CBO column
    RotuloConsulta caixaCamed;       // the box the "CAMEDConsultaTiss" parameter overrides
    std::vector<PecaLayoutConsulta> pecas;
};

const TabelaLayoutConsulta& DadosLayoutConsulta(LayoutConsulta layout);
