// The state blood service's transfusion request ("SOLICITAÇÃO DE TRANSFUSÃO DE
// HEMOCOMPONENTES", "STH"): page 1 filled from one blood-component request, with the
// receipt stub at its foot; page 2 (TFicha_hemoba2) is the blood service's own, blank.
#pragma once

#include <QString>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

#include "platform/report/Fonts.h"

namespace report {
class Band;
class Label;
class Picture;
}  // namespace report

// Which box of a yes/no question carries the "X".
enum class MarcaHemoba { Sim, Nao, Nenhuma };
// The history questions: "S" is "Sim", anything else "Não".
MarcaHemoba MarcaAntecedenteHemoba(const QString& flag);
// The previous-reaction question: "S" "Sim", "N" "Não", nothing recorded ticks neither.
MarcaHemoba MarcaReacaoHemoba(const QString& flag);

class TFicha_hemoba : public TFichaImpressa {
public:
    TFicha_hemoba();

    int CODIGO = 0;          // the request (HEMOCOMPONENTE.CODIGO), set before each print
    int LimiteDiagnostico = 0;   // characters of the diagnosis printed; 0 the whole text
    bool LogoFixo = false;   // the two-page print's own logo in place of the company's; kept

    // Reads the request and fills the page, then renders. An error on the way is shown
    // ("Erro: " and its text) and nothing is rendered (false), as is a missing request.
    bool Prepara() override;

    // The yes/no questions, in order: transfusion history, obstetric history, reaction.
    struct Pergunta {
        report::Label *sim = nullptr, *nao = nullptr, *x = nullptr;
        MarcaHemoba marca = MarcaHemoba::Nenhuma;
    };
    Pergunta perguntas[3];
    // The four modality captions.
    report::Label* Modalidade[4] = {};
    // The process boxes of the request (0) and of the receipt stub (1): red cells
    // (aliquot, filtration, irradiation, washing), plasma (aliquot), platelets (aliquot,
    // filtration, irradiation).
    struct Processos {
        report::Label* ch[4] = {};
        report::Label* pf = nullptr;
        report::Label* cp[3] = {};
    };
    Processos processos[2];
    // The ward (request and stub) and the bed.
    report::Label *NomeAla = nullptr, *NomeAla2 = nullptr, *NomeLeito = nullptr;
    report::Label* Diagnostico = nullptr;
    report::Picture *LogoEmpresa = nullptr, *LogoHemoba = nullptr;
    CamposFicha campos;

private:
    bool Preenche();
};

// A text of the request pages at (x, y), `w` wide, in design pixels.
report::Label* TextoHemoba(report::Band* b, qreal x, qreal y, qreal w, const QString& t, qreal pontos = 7,
                           int estilo = report::Regular);
// A grid of empty cells, `linhas` rows of `altura` under a row of headings, from `y` and
// `w` wide; returns the y under it.
qreal GradeHemoba(report::Band* b, qreal y, qreal w, const QStringList& titulos, int linhas, qreal altura = 16);
// The heading both pages share: the form's name, "STH", "Rev.1" and the page ("1/2", "2/2").
void CabecalhoHemoba(report::Band* b, qreal w, const QString& legendaPagina, const QString& pagina);

// The ward and bed the request forms print for attendance `codigocps`: both empty without
// a bed in the stay; "Emergência" and "Leito de Observação" when its bed row joins no ward
// or bed; else the latest bed's ward and bed names.
struct AlaLeitoHemoba {
    QString ala, leito;
};
AlaLeitoHemoba LeAlaLeitoHemoba(int codigocps);
// The CID-10 description of `cid` ("" when empty or unknown), cut to `limite` characters
// when `limite` is positive.
QString DiagnosticoHemoba(const QString& cid, int limite = 0);

// The fixed logo of the two-page print: this "figuras" file.
QString FiguraLogoHemoba();
