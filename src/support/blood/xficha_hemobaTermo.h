// The consent term for a blood transfusion ("TERMO DE CONSENTIMENTO" "TRANSFUSÃO DE
// SANGUE") of one blood-component request: the patient's identification, the consent
// text, the options and signatures, and the glossary (wording from the forms folder).
#pragma once

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

namespace report {
class Label;
class Picture;
}

extern const char* const kArquivoTermoConsentimento;
extern const char* const kArquivoGlossarioTermo;
QString TermoConsentimentoPadrao();
QString GlossarioTermoPadrao();

class TFicha_hemobaTermo : public TFichaImpressa {
public:
    TFicha_hemobaTermo();

    int CODIGO = 0;   // the request, set before each print

    // Reads the request and fills the term, then renders. A failure is shown ("Erro: " and
    // its text) and nothing is rendered; nor is anything for a request that does not exist.
    bool Prepara() override;

    CamposFicha campos;
    report::Label *Consentimento = nullptr, *Glossario = nullptr;
    report::Picture *LogoEmpresa = nullptr, *LogoHemocentro = nullptr;

private:
    bool Preenche();
};

// The blood centre's logo of the term: this "figuras" file.
QString FiguraLogoHemocentroTermo();
