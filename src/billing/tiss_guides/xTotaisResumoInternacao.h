// The totals by kind of expense of the inpatient summary guide, from its procedure and
// material items, as the footer prints them; and the porte rule the items share.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>

#include "billing/tiss_guides/xEscolhasResumoInternacao.h"
#include "platform/util/Currency.h"

// One procedure, exam or fee item of the guide (INTER3 with its service and professional).
// The fixed-length texts come trimmed.
struct ItemResumo {
    int inter3no = 0;
    int tratamento = 0;
    QDateTime data, hora, horaFinal;
    QString codigoamb, codigoamb1, dhe, porte, tecnica, cobrar, codesp, grau;
    int medico = 0;
    int quantidade = 0;
    double valor = 0, filme = 0;
    int via = 0;
    QString tipo, pacote1, nome, nomeMedico, especialMedico, tabpadraotiss;
    int tabela = 0;
    bool temTabPadraoTiss = false;

    // "Unitario": the value of one unit (0 below a quantity of 1).
    double unitario() const { return quantidade < 1 ? 0 : valor / quantidade; }
};

struct TotaisResumo {
    util::Currency procedimentos, diarias, taxas, gases, materiais, medicamentos, opme;
    util::Currency geral() const { return procedimentos + diarias + taxas + gases + materiais + medicamentos + opme; }
};

struct RegrasTotaisResumo {
    bool pacote = false;
    std::array<bool, kTiposConta> tipos{};
    bool anestFatura = false;   // parameter AnestFatura "S"
    bool opmeApart = false;     // the layout that totals OPM on its own
};

// The porte rule: "50%", "70%", "30%", "15%" of the value, "Apto" the fixed amount of the
// code; any other porte the value itself.
double ValorPeloPorte(const QString& porte, double valor, const QString& codigoamb);
// True for the porte values that reduce the value ("50%", "70%", "30%", "15%", "Apto").
bool PorteReduz(const QString& porte);

void SomaItemResumo(TotaisResumo& totais, const ItemResumo& item, const RegrasTotaisResumo& regras);
void SomaMaterialResumo(TotaisResumo& totais, const QString& codamb, double total, const RegrasTotaisResumo& regras);
