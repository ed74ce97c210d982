// A kit posted from "Consumo" into the bulletin's treatment period: its materials and
// drugs with the date typed in the dialog, its procedures of the period's plan and those
// for every plan, each as its own item, priced by the shared items' rules, the whole kit
// kept or undone together.
#include <QStringList>
#include <QTabWidget>

#include "consultation/xLancaKit.h"
#include "data/xDados.h"
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"
#include "inpatient/surgery/bulletin/xItensBoletim.h"
#include "inpatient/surgery/bulletin/xKitBoletim.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

using itensboletim::Editando;
using itensboletim::Parados;

// A new item of the shared period: its attendance and period when the rules left them.
void Novo(db::DataSet& item)
{
    if (!item.active())
        item.open();
    item.append();
    for (const char* c : {"CODIGOINT", "TRATAMENTO"}) {
        const QString campo = QString::fromLatin1(c);
        if (item.field(campo).isNull())
            item.field(campo).setValue(Dados->Inter2->field(campo).value());
    }
}

void Procedimento(db::DataSet& item, const lancakit::Linha& l)
{
    Novo(item);
    item.field(QStringLiteral("CODIGOAMB")).setAsString(l.codigo);
    item.field(QStringLiteral("QUANTIDADE")).setAsInteger(l.quantidade);
}

void Cancela(db::DataSet& item)
{
    if (Editando(item))
        item.cancel();
}

// A row that stops the kit: what it left open is cancelled before the kit is undone.
template <typename F>
void OuPara(db::DataSet& item, F&& lanca)
{
    try {
        lanca();
    } catch (...) {
        Cancela(item);
        throw;
    }
}

}  // namespace WS_UNIDADE
}  // namespace

namespace boletim {

void LancaKitNoPeriodo(TDados& dados, const lancakit::PedidoKit& p, int convenio)
{
    namespace x = WS_UNIDADE;
    db::DataSet& procedimentos = *dados.Inter3;
    db::DataSet& materiais = *dados.Inter32;
    const int responsavel = dados.CPS1->field(QStringLiteral("MEDRESP")).asInteger();
    const lancakit::Kit kit = lancakit::LeKit(dados, p.pacote, convenio);
    // What went in and what did not, in posting order, for the message of a skipped row.
    QStringList linhas;
    bool recusada = false;

    db::UnitOfWork lancamento(*procedimentos.transaction());
    {
        x::Parados parados(materiais);
        for (int vez = 0; vez < p.vezes; ++vez)
            for (const lancakit::Linha& l : kit.pacote2) {
                x::OuPara(materiais, [&] {
                    x::Novo(materiais);
                    materiais.field(QStringLiteral("PACOTE")).setAsInteger(p.pacote);
                    materiais.field(QStringLiteral("CODIGOMM")).setAsInteger(l.codigomm);
                    materiais.field(QStringLiteral("QUANTIDADE")).setAsInteger(l.quantidade);
                    if (p.data.isValid())
                        materiais.field(QStringLiteral("A_DATA")).setAsDateTime(p.data);
                    materiais.post();
                });
                linhas << QStringLiteral("Codigo Mat/Med: ") + QString::number(l.codigomm)
                              + QStringLiteral(" incluido");
            }
    }

    x::Parados parados(procedimentos);
    // A refused procedure of the plan is undone alone (also what its rules wrote before the
    // refusal); the kit goes on.
    for (int vez = 0; vez < p.vezes; ++vez)
        for (const lancakit::Linha& l : kit.pacote3) {
            bool lancado = false;
            {
                db::UnitOfWork linha(*procedimentos.transaction());
                try {
                    x::Procedimento(procedimentos, l);
                    if (p.medico > 0)
                        procedimentos.field(QStringLiteral("A_MEDICOS")).setAsInteger(p.medico);
                    else if (procedimentos.field(QStringLiteral("A_MEDICOS")).asInteger() <= 0 && responsavel > 0)
                        procedimentos.field(QStringLiteral("A_MEDICOS")).setAsInteger(responsavel);
                    procedimentos.post();
                    linha.commit();
                    lancado = true;
                } catch (const db::Abort&) {
                } catch (const std::exception&) {
                }
                if (!lancado)
                    x::Cancela(procedimentos);
            }
            recusada = recusada || !lancado;
            linhas << QStringLiteral("Codigo ") + l.codigo
                          + (lancado ? QStringLiteral(" incluido") : QStringLiteral(" não incluido"));
        }
    for (int vez = 0; vez < p.vezes; ++vez)
        for (const lancakit::Linha& l : kit.pacote4) {
            x::OuPara(procedimentos, [&] {
                x::Procedimento(procedimentos, l);
                if (p.medico > 0)
                    procedimentos.field(QStringLiteral("A_MEDICOS")).setAsInteger(p.medico);
                procedimentos.post();
            });
            linhas << QStringLiteral("Codigo ") + l.codigo + QStringLiteral(" incluido");
        }
    lancamento.commit();
    if (recusada)
        ui::Dialogs::error(linhas.join(QStringLiteral("\r")) + QStringLiteral("\rFavor Verificar"));
}

}  // namespace boletim

void TBoletimCirurgico::SpeedButton38Click()
{
    if (!ContaNoProprioAtendimento())
        return;
    if (!Dados->Inter2->active())
        Dados->Inter2->open();
    const bool materiais = PageConsumo && PageConsumo->currentWidget() == TabMatMed;
    if (WS_UNIDADE::Editando(materiais ? *Dados->Inter32 : *Dados->Inter3))
        return;
    const std::optional<lancakit::PedidoKit> pedido = lancakit::PedeKit(QDate::currentDate());
    if (pedido)
        LancaKitInternacao(*pedido);
}

void TBoletimCirurgico::LancaKitInternacao(const lancakit::PedidoKit& p)
{
    if (!ContaNoProprioAtendimento())
        return;
    boletim::LancaKitNoPeriodo(*Dados, p, Inter2->field(QStringLiteral("CONVENIO")).asInteger());
}
