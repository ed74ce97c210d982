// The columns of the nursing assessment and how the tab shows each, section by section:
// the controls of the nine sections are built from this table.
#pragma once

#include <QList>

struct CampoAvaliacao {
    enum Tipo { Caixa, Escolha, Texto, Rico, Momento };
    int secao;             // 1 to 9
    const char* coluna;
    Tipo tipo;
    const char* legenda;   // the box's or choice's caption, the edit's label
    const char* opcoes;    // choices: "Caption=code;..."
};

const QList<CampoAvaliacao>& CamposAvaliacao();
// The title of a section ("1 - Avaliação Neurológica" ...).
const char* TituloSecaoAvaliacao(int secao);
