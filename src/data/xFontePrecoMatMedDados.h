// The material and drug price's view of the main data module: the plan on which
// Dados.Convenio stands, the product through Dados.MatMed, and the parameter readers.
#pragma once

#include "core/xPrecoMatMed.h"

class TDados;

class TFontePrecoMatMedDados : public FontePrecoMatMed {
public:
    explicit TFontePrecoMatMedDados(TDados& dados) : d(dados) {}

    db::Database& bancoPrincipal() override;
    db::Database& bancoEstoque() override;
    ConvenioMatMed convenioAtual() override;
    ItemMatMed posicionaMatMed(int codigoMM) override;
    QString custoMatMedSUS() override;
    QString parametroConvenio(int convenio, const QString& chave) override;

private:
    TDados& d;
};
