// A kit posted from "Consumo SUS" into the attendance's own account: its procedures of
// the attendance's plan (with their SUS group on a SUS plan) and for every plan, then its
// materials with the plan's quantity adjustments. Optional rows are asked, a refused row
// is reported and the next one posted; the package dialog takes the place of the kit
// lookup where the company works with packages.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "consultation/xIncluirPacote.h"
#include "consultation/xLancaKit.h"
#include "data/xDados.h"
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"
#include "inpatient/surgery/bulletin/xItensBoletim.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

using itensboletim::Editando;
using itensboletim::Parados;

// A dataset that is not being edited is left alone. The click handlers call this first because
// both IncluiKitConta overloads refuse to post while CPS2 or CPS3 is in edit.
void Cancela(db::DataSet& ds)
{
    if (Editando(ds))
        ds.cancel();
}

// The specialty check of the items stays off while the kit posts, and is back on on
// every way out.
class SemEspecialidade {
public:
    // The flag lives in the shared Dados object, so the check is off for everything that runs
    // while this object lives, not just for the kit. The destructor sets it to true instead of
    // restoring an earlier value. Keep one of these alive at a time, as an inner one would switch
    // the check on again under the outer one.
    SemEspecialidade() { Dados->especialidadeLigada = false; }
    ~SemEspecialidade() { Dados->especialidadeLigada = true; }
    // A copy would switch the check back on when it is destroyed, while the original still needs
    // it off.
    SemEspecialidade(const SemEspecialidade&) = delete;
    SemEspecialidade& operator=(const SemEspecialidade&) = delete;
};

// The condition on fromconvenio is part of the query, so the mere existence of a row is the
// answer. An unknown plan gives no row and counts as not SUS.
bool PlanoSUS(int convenio)
{
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(QStringLiteral("select fromconvenio from convenio where fromconvenio = '10' and convenio = :CONVENIO"));
    st.param(QStringLiteral("CONVENIO")).setValue(convenio);
    st.execute();
    const bool sus = st.next();
    st.close();
    return sus;
}

// When CobrarProprio turns the kit line's value down, the item's COBRAR is not touched and keeps
// what it already had.
void CopiaCobrar(db::DataSet& item, const QString& cobrar)
{
    if (lancakit::CobrarProprio(cobrar))
        item.field(QStringLiteral("COBRAR")).setAsString(cobrar.trimmed());
}

// The item a kit procedure goes into: the attendance's principal procedure when the
// header is being edited without one (the current item then takes the code), else a new
// item.
void DefinePrincipal(const QString& codigo)
{
    db::DataSet& cps1 = *Dados->CPS1;
    db::DataSet& item = *Dados->CPS2;
    if (!item.active())
        item.open();
    // PRINCIPAL can only be taken while the header is in edit or insert. Once the first code is
    // written the test is false, so a kit of three procedures on a header without a principal puts
    // the first into the current item and appends the other two.
    const bool semPrincipal = (cps1.state() == db::State::Edit || cps1.state() == db::State::Insert)
                              && cps1.field(QStringLiteral("PRINCIPAL")).asString().trimmed().isEmpty();
    if (semPrincipal) {
        cps1.field(QStringLiteral("PRINCIPAL")).setAsString(codigo);
        // With no item to take over, PRINCIPAL is still filled and the code falls through to a new
        // item.
        if (!item.isEmpty()) {
            item.edit();
            return;
        }
    }
    item.append();
    // The link to the header is filled only when the append left it null, so a value set by the
    // dataset itself wins.
    if (item.field(QStringLiteral("CODIGOCPS2")).isNull())
        item.field(QStringLiteral("CODIGOCPS2")).setValue(cps1.field(QStringLiteral("CODIGOCPS")).value());
}

}  // namespace WS_UNIDADE
}  // namespace

void TBoletimCirurgico::InsereKitConta(bool pelaGradeProcedimentos)
{
    if (!ContaNoProprioAtendimento())
        return;
    WS_UNIDADE::Cancela(pelaGradeProcedimentos ? *Dados->CPS3 : *Dados->CPS2);
    // Only "S" leads to the package dialog; an empty value or any other letter goes to the kit
    // lookup.
    if (Dados->Empresas->field(QStringLiteral("PACOTEATIVO")).asString().trimmed() != QLatin1String("S")) {
        IncluiKitConta();
        return;
    }
    TIncluirPacote pacote(*Dados, this);
    // The dialog still receives the billing date although its field is hidden just below, so the
    // user neither sees nor changes it here.
    pacote.w_Data->setDate(Dados->CPS1->field(QStringLiteral("A_DATAFAT")).asDate());
    pacote.w_Data->setVisible(false);
    pacote.LabelData->setVisible(false);
    pacote.LabelMedico->setVisible(true);
    pacote.w_Medico->setVisible(true);
    pacote.w_NomeMedico->setVisible(true);
    // The responsible doctor is suggested only when the call comes from the procedures grid;
    // otherwise the doctor fields are shown without a suggestion from here.
    if (pelaGradeProcedimentos) {
        pacote.w_Medico->setText(Dados->CPS1->field(QStringLiteral("MEDRESP")).asString());
        pacote.w_NomeMedico->setText(Paciente->field(QStringLiteral("A_NOME2")).asString());
    }
    pacote.setFixedHeight(174);
    ui::Modal::exec(pacote);
}

void TBoletimCirurgico::SpeedButton28Click()
{
    if (!ContaNoProprioAtendimento())
        return;
    WS_UNIDADE::Cancela(*Dados->CPS2);
    WS_UNIDADE::Cancela(*Dados->CPS3);
    // Declared before the branch, so it covers the kit lookup, the early return and the whole time
    // the modal dialog is open.
    WS_UNIDADE::SemEspecialidade semEspecialidade;
    if (Dados->Empresas->field(QStringLiteral("PACOTEATIVO")).asString().trimmed() != QLatin1String("S")) {
        IncluiKitConta();
        return;
    }
    // Unlike InsereKitConta, this path leaves the date field as the dialog shows it and always
    // suggests the responsible doctor.
    TIncluirPacote pacote(*Dados, this);
    pacote.w_Data->setDate(Dados->CPS1->field(QStringLiteral("A_DATAFAT")).asDate());
    pacote.w_Medico->setText(Dados->CPS1->field(QStringLiteral("MEDRESP")).asString());
    pacote.w_NomeMedico->setText(Paciente->field(QStringLiteral("A_NOME2")).asString());
    ui::Modal::exec(pacote);
}

void TBoletimCirurgico::IncluiKitConta()
{
    if (!ContaNoProprioAtendimento())
        return;
    if (WS_UNIDADE::Editando(*Dados->CPS2) || WS_UNIDADE::Editando(*Dados->CPS3)) {
        ui::Dialogs::warning(QStringLiteral("Não é possivel Incluir Pacote. Item da Conta em Edição"));
        return;
    }
    Dados->Convenio->locate(QStringLiteral("CONVENIO"), Dados->CPS1->field(QStringLiteral("CONVENIO")).value());
    // An empty result means that no kit was chosen, and then nothing is posted.
    const std::optional<lancakit::PedidoKit> pedido =
        lancakit::PedeKit(Dados->CPS1->field(QStringLiteral("A_DATAFAT")).asDate());
    if (pedido)
        IncluiKitConta(*pedido);
}

void TBoletimCirurgico::IncluiKitConta(const lancakit::PedidoKit& p)
{
    // Attendance and edit state are tested again here, so they also hold for a caller that passes
    // a ready request without going through the lookup.
    if (!ContaNoProprioAtendimento())
        return;
    namespace x = WS_UNIDADE;
    if (x::Editando(*Dados->CPS2) || x::Editando(*Dados->CPS3)) {
        ui::Dialogs::warning(QStringLiteral("Não é possivel Incluir Pacote. Item da Conta em Edição"));
        return;
    }
    db::DataSet& cps1 = *Dados->CPS1;
    db::DataSet& procedimentos = *Dados->CPS2;
    db::DataSet& materiais = *Dados->CPS3;
    const int convenio = cps1.field(QStringLiteral("CONVENIO")).asInteger();
    const int responsavel = cps1.field(QStringLiteral("MEDRESP")).asInteger();
    const bool sus = x::PlanoSUS(convenio);
    if (Dados->TabHonRel && !Dados->TabHonRel->active())
        Dados->TabHonRel->open();
    if (!procedimentos.active())
        procedimentos.open();
    const lancakit::Kit kit = lancakit::LeKit(*Dados, p.pacote, convenio);
    const QString prefixo = QStringLiteral("Codigo ");

    // Posts one kit line. DefinePrincipal has to come first, since it puts the item into edit or
    // insert and the field writes depend on that. doPlano is true for the lines of pacote3 and
    // false for those of pacote4, which get neither a SUS group nor a business unit from the kit.
    auto procedimento = [&](const lancakit::Linha& l, bool doPlano) {
        x::DefinePrincipal(l.codigo);
        if (sus && doPlano)
            procedimentos.field(QStringLiteral("GRUPOSUS")).setAsString(l.grupo);
        procedimentos.field(QStringLiteral("CODIGOAMB")).setAsString(l.codigo);
        procedimentos.field(QStringLiteral("QUANTIDADE")).setAsInteger(l.quantidade);
        if (doPlano && l.unidade > 0)
            procedimentos.field(QStringLiteral("UNIDADENEGOCIO")).setAsInteger(l.unidade);
        // The doctor of the request wins, then a doctor already on the item, then the attendance's
        // responsible one. With p.medico 0, A_MEDICOS 0 and MEDRESP 42 the item gets 42; with
        // A_MEDICOS 7 it keeps 7.
        if (p.medico > 0)
            procedimentos.field(QStringLiteral("A_MEDICOS")).setAsInteger(p.medico);
        else if (procedimentos.field(QStringLiteral("A_MEDICOS")).asInteger() <= 0 && responsavel > 0)
            procedimentos.field(QStringLiteral("A_MEDICOS")).setAsInteger(responsavel);
        x::CopiaCobrar(procedimentos, l.cobrar);
        procedimentos.post();
    };
    {
        // The surrounding block ends this object before the materials start, where CPS3 gets one
        // of its own.
        x::Parados parados(procedimentos);
        // The whole list is repeated for each round, so 2 rounds of 3 lines can give 6 items, and
        // an optional line is asked about again in every round. With vezes 0 nothing is posted.
        for (int vez = 0; vez < p.vezes; ++vez)
            for (const lancakit::Linha& l : kit.pacote3)
                if (lancakit::LancaOpcional(l.cobrar, l.codigo))
                    lancakit::LinhaDoKit(*Dados, l.codigo, prefixo, [&] { procedimento(l, true); });
        for (int vez = 0; vez < p.vezes; ++vez)
            for (const lancakit::Linha& l : kit.pacote4)
                if (lancakit::LancaOpcional(l.cobrar, l.codigo))
                    lancakit::LinhaDoKit(*Dados, l.codigo, prefixo, [&] { procedimento(l, false); });
    }

    // This decides on the materials only; the procedures above have been handled by then and stay
    // as they are.
    if (lancakit::MateriaisPermitidos(kit)) {
        if (!materiais.active())
            materiais.open();
        x::Parados parados(materiais);
        const QList<lancakit::Extra> extras = lancakit::Extras(*Dados, p.pacote, convenio);
        for (int vez = 0; vez < p.vezes; ++vez)
            for (const lancakit::Linha& l : kit.pacote2) {
                const QString codigo = QString::number(l.codigomm);
                if (!lancakit::LancaOpcional(l.cobrar, codigo))
                    continue;
                // The adjustments were read once before the loops and apply to each line in every
                // round. A line whose quantity comes down to zero or less is skipped without a
                // message, even if the user has just accepted it as optional.
                const int quantidade = lancakit::QuantidadeComExtra(l, extras);
                if (quantidade <= 0)
                    continue;
                lancakit::LinhaDoKit(*Dados, codigo, QStringLiteral("Codigo Mat/Med: "), [&] {
                    materiais.append();
                    if (materiais.field(QStringLiteral("CODIGOCPS")).isNull())
                        materiais.field(QStringLiteral("CODIGOCPS")).setValue(cps1.field(QStringLiteral("CODIGOCPS")).value());
                    materiais.field(QStringLiteral("PACOTE")).setAsInteger(p.pacote);
                    materiais.field(QStringLiteral("CODIGOMM")).setAsInteger(l.codigomm);
                    materiais.field(QStringLiteral("QUANTIDADE")).setAsInteger(quantidade);
                    // Without a valid date in the request, DATA keeps whatever the append gave it.
                    if (p.data.isValid())
                        materiais.field(QStringLiteral("DATA")).setAsDateTime(p.data);
                    // The doctor of a material comes from its kit line, not from the request or
                    // the attendance as for the procedures.
                    if (l.medico > 0)
                        materiais.field(QStringLiteral("A_MEDICOS")).setAsInteger(l.medico);
                    x::CopiaCobrar(materiais, l.cobrar);
                    materiais.post();
                });
            }
    }
    // Only the dataset behind the visible tab is reopened. If the tab control does not exist or
    // shows another page, that is the procedures.
    db::DataSet& mostrado = PageConsumoSUS && PageConsumoSUS->currentWidget() == TabMatMedSUS ? materiais : procedimentos;
    mostrado.reopen();
}
