// "COMPROVANTE DE PRESTAÇÃO DE SERVIÇOS (CPS)": the services of an attendance account
// with their charged values, optionally its materials and drugs, and the grand total.
#pragma once

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"
#include "platform/util/Currency.h"

namespace report {
class Memo;
}

class TFicha_CPSPulvera : public TFichaAtendimentoBase {
public:
    TFicha_CPSPulvera();

    bool materiais = true;   // the desk leaves the materials out when told
    bool somenteCobrados = false;   // the services not marked "N" only (the signing print)

    struct Linha {
        QString nome, data, codigo, quantidade, valor;
    };
    QList<Linha> servicos, itens;   // what the last print shows
    util::Currency x_Total;

    CamposFicha campos;
    report::Label* total = nullptr;

protected:
    void Preenche(const DadosFicha& d) override;
};

// The council of a professional by its two-digit kind ("01" "CRM/BA" ...); "" outside the table.
QString ConselhoSolTipoFicha(const QString& soltipo);
// The value an item shows (0,00 when it is not charged) and whether it counts in the total.
struct ValorCobradoFicha {
    util::Currency mostrado;
    bool soma = false;
};
ValorCobradoFicha ValorCobrado(const QVariant& valor, const QString& cobrar);
