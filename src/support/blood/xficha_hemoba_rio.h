// The Rio de Janeiro state blood institute's nominal request ("REQUISIÇÃO NOMINAL DE
// HEMOCOMPONENTES") of one blood-component request.
#pragma once

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

namespace report {
class Label;
}

extern const char* const kArquivoInstrucoesHemorio;
QString InstrucoesHemorioPadrao();

class Tficha_hemoba_rio : public TFichaImpressa {
public:
    Tficha_hemoba_rio();

    int CODIGO = 0;   // the request, set before each print

    // As the other request forms: a failure shows "Erro: " and its text and renders nothing.
    bool Prepara() override;

    CamposFicha campos;
    report::Label* Modalidade[4] = {};
    report::Label *Diagnostico = nullptr, *EnderecoInstituicao = nullptr, *Nacionalidade = nullptr,
                  *Instrucoes = nullptr;

private:
    bool Preenche();
};
