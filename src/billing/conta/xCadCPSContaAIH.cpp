// The AIH frame of the SUS billing on the tab "SUS - AIH": made with the page, loaded for
// the attendance each time the tab is shown, and its performed procedures following the
// attendance the search list loads. The frame wires its own buttons to its handlers.
#include <QLayout>
#include <QTabWidget>

#include "billing/conta/xCadCPSConta.h"
#include "billing/sus/xFrLancaAIH.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xRegistroAtendimento.h"

void TCad_CPSConta::criaAIH()
{
    FrLancaAIH1 = new TFrLancaAIH(*Dados, tsAIH);
    FrLancaAIH1->setObjectName(QStringLiteral("FrLancaAIH1"));
    tsAIH->layout()->addWidget(FrLancaAIH1);
    // "Buscar pelo Nº da AIH" loads the attendance it found into the record.
    FrLancaAIH1->AbreAtendimento = [this](int codigocps) { carregaAtendimento(codigocps); };
}

void TCad_CPSConta::carregaAtendimento(const QVariant& codigocps)
{
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
}

void TCad_CPSConta::tsAIHShow()
{
    db::DataSet& cps1 = *Dados->CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    FrLancaAIH1->CarregaAIH(cps1.field(QStringLiteral("CODIGOCPS")).asInteger());
}

void TCad_CPSConta::RecarregaProcedimentosAIH()
{
    db::DataSet& aih = *FrLancaAIH1->CPSSUSAIH;
    db::DataSet& procedimentos = *FrLancaAIH1->AIHPROC;
    procedimentos.close();
    if (!aih.active())
        aih.open();
    if (aih.isEmpty())
        return;
    // The shown AIH's number, restricted to its treatment when it has one (line 1).
    const QVariant tratamento = aih.field(QStringLiteral("TRATAMENTO")).value();
    procedimentos.sql().setLine(1, tratamento.isNull() ? QString() : QStringLiteral("WHERE TRATAMENTO = :TRATAMENTO"));
    procedimentos.param(QStringLiteral("NUMAIH")).setValue(aih.field(QStringLiteral("AIH_NUM_AIH")).asString());
    if (!tratamento.isNull())
        procedimentos.param(QStringLiteral("TRATAMENTO")).setValue(tratamento);
    procedimentos.open();
}
