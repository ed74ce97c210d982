// A kit posted from "Consumo" into the bulletin's treatment period: its materials and
// drugs with the date typed in the dialog, its procedures of the period's plan and those
// for every plan, each as its own item, priced by the shared items' rules.
#include <QTabWidget>

#include "consultation/xLancaKit.h"
#include "data/xDados.h"
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

bool Editando(const db::DataSet& ds)
{
    return ds.active() && (ds.state() == db::State::Insert || ds.state() == db::State::Edit);
}

// Keeps a dataset's controls still while the kit moves its rows, on every path.
class Parados {
public:
    explicit Parados(db::DataSet& ds) : ds_(ds) { ds_.disableControls(); }
    ~Parados() { ds_.enableControls(); }
    Parados(const Parados&) = delete;
    Parados& operator=(const Parados&) = delete;

private:
    db::DataSet& ds_;
};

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

// A refused material, or procedure for every plan, ends the kit with the error of the
// rules; what was posted before stays.
template <typename F>
void OuPara(db::DataSet& item, F&& lanca)
{
    try {
        lanca();
    } catch (...) {
        if (Editando(item))
            item.cancel();
        throw;
    }
}

void Procedimento(db::DataSet& item, const lancakit::Linha& l)
{
    Novo(item);
    item.field(QStringLiteral("CODIGOAMB")).setAsString(l.codigo);
    item.field(QStringLiteral("QUANTIDADE")).setAsInteger(l.quantidade);
}

}  // namespace WS_UNIDADE
}  // namespace

void TBoletimCirurgico::SpeedButton38Click()
{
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
    namespace x = WS_UNIDADE;
    db::DataSet& procedimentos = *Dados->Inter3;
    db::DataSet& materiais = *Dados->Inter32;
    const int convenio = Inter2->field(QStringLiteral("CONVENIO")).asInteger();
    const int responsavel = Dados->CPS1->field(QStringLiteral("MEDRESP")).asInteger();
    const lancakit::Kit kit = lancakit::LeKit(*Dados, p.pacote, convenio);

    {
        x::Parados parados(materiais);
        for (int vez = 0; vez < p.vezes; ++vez)
            for (const lancakit::Linha& l : kit.pacote2)
                x::OuPara(materiais, [&] {
                    x::Novo(materiais);
                    materiais.field(QStringLiteral("PACOTE")).setAsInteger(p.pacote);
                    materiais.field(QStringLiteral("CODIGOMM")).setAsInteger(l.codigomm);
                    materiais.field(QStringLiteral("QUANTIDADE")).setAsInteger(l.quantidade);
                    if (p.data.isValid())
                        materiais.field(QStringLiteral("A_DATA")).setAsDateTime(p.data);
                    materiais.post();
                });
    }

    x::Parados parados(procedimentos);
    // A refused procedure of the plan is reported and undone alone; the kit goes on.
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
                if (!lancado && x::Editando(procedimentos))
                    procedimentos.cancel();
            }
            if (!lancado)
                ui::Dialogs::error(QStringLiteral("Codigo ") + l.codigo + QStringLiteral(" não incluido\rFavor Verificar"));
        }
    for (int vez = 0; vez < p.vezes; ++vez)
        for (const lancakit::Linha& l : kit.pacote4)
            x::OuPara(procedimentos, [&] {
                x::Procedimento(procedimentos, l);
                if (p.medico > 0)
                    procedimentos.field(QStringLiteral("A_MEDICOS")).setAsInteger(p.medico);
                procedimentos.post();
            });
}
