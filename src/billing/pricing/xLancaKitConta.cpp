/*
 * Turns the rows of a kit into account items and lets the datasets' own rules fill what the kit
 * leaves open. Both entry points refuse to start while an item is being edited, read the kit and
 * the plan's table once, then walk the kit's sections in a fixed order. The outpatient walk hands
 * each row to lancakit::LinhaDoKit; the inpatient walk gives each row a unit of work of its own.
 * The order of the field assignments matters, since giving an item its code runs its pricing.
 */
#include "billing/pricing/xLancaKitConta.h"

#include "billing/pricing/xControlesParados.h"
#include "billing/pricing/xPosicionaConvenio.h"
#include "consultation/xLancaKit.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Dialogs.h"

namespace conta {
namespace {
namespace WS_UNIDADE {

bool editando(db::DataSet& ds)
{
    return ds.active() && (ds.state() == db::State::Edit || ds.state() == db::State::Insert);
}

void abre(db::DataSet& ds)
{
    if (!ds.active())
        ds.open();
}

void copiaCobrar(db::DataSet& item, const QString& cobrar)
{
    // A flag that CobrarProprio does not accept leaves COBRAR as the item already has it.
    if (lancakit::CobrarProprio(cobrar))
        item.field(QStringLiteral("COBRAR")).setAsString(cobrar.trimmed());
}

void unidadePedida(db::DataSet& item, const PedidoKit& p)
{
    if (p.unidadeNegocio)
        item.field(QStringLiteral("UNIDADENEGOCIO")).setAsInteger(*p.unidadeNegocio);
}

// The main item the save has just made for the kit's procedure: the current row when it
// is one, else the first such row.
bool itemPrincipalFeito(db::DataSet& item, const QString& codigo)
{
    const auto principal = [&] {
        return item.field(QStringLiteral("CODIGOAMB")).asString().trimmed() == codigo
               && item.field(QStringLiteral("PRINCIPAL")).asString().trimmed() == QLatin1String("S");
    };
    if (item.isEmpty())
        return false;
    if (principal())
        return true;
    // The search stops with the cursor on the row found, and the caller edits that current row;
    // moving the cursor after a true result would complete the wrong item.
    for (item.first(); !item.eof(); item.next())
        if (principal())
            return true;
    return false;
}

// One procedure item of the outpatient account. The first procedure of an attendance
// being created without a main procedure becomes that procedure, and the item the save
// made is the one completed.
void procedimentoAmbulatorial(TDados& d, const PedidoKit& p, const QString& codigo, int quantidade,
                              const QString& cobrar, const QVariantMap& antes, int medicoPadrao)
{
    db::DataSet& cps1 = *d.CPS1;
    db::DataSet& item = *d.CPS2;
    abre(item);
    // Once PRINCIPAL is filled, the kit's later rows fail this test and are simply appended. The
    // hook is tested too, because calling an empty std::function throws.
    if (editando(cps1) && cps1.field(QStringLiteral("PRINCIPAL")).asString().trimmed().isEmpty()
        && SalvaAtendimentoKit()) {
        // Set before the save, which makes the main item from this code.
        cps1.field(QStringLiteral("PRINCIPAL")).setAsString(codigo);
        SalvaAtendimentoKit()();
        abre(item);
        // The save makes the main item only for a new attendance: an attendance that was
        // being changed keeps its items, and the kit's procedure is a row of its own.
        if (itemPrincipalFeito(item, codigo))
            item.edit();
        else
            item.append();
    } else {
        item.append();
    }
    // These go in before the code, so that the business unit and the group are already on the item
    // when the code's pricing runs.
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        item.field(it.key()).setValue(it.value());
    item.field(QStringLiteral("CODIGOAMB")).setAsString(codigo);
    // Assigned after the code, so that the kit's quantity stands over anything the pricing put
    // there.
    item.field(QStringLiteral("QUANTIDADE")).setAsInteger(quantidade);
    // The order's professional wins, then the one the item already has, then the default. With
    // none in the order and 12 as default, an item that has 7 keeps 7 and an item that has 0 gets
    // 12.
    if (p.medico > 0)
        item.field(QStringLiteral("A_MEDICOS")).setAsInteger(p.medico);
    else if (item.field(QStringLiteral("A_MEDICOS")).asInteger() <= 0 && medicoPadrao > 0)
        item.field(QStringLiteral("A_MEDICOS")).setAsInteger(medicoPadrao);
    // Comes after the values of `antes`, so a unit in the order replaces the kit row's: row unit 3
    // and order unit 5 store 5.
    unidadePedida(item, p);
    copiaCobrar(item, cobrar);
    item.post();
}

void cancelaInternacao(TDados& d)
{
    // Both datasets are checked because the same row wrapper serves the procedures and the mat/med
    // items.
    for (db::DataSet* ds : {d.Inter3, d.Inter32})
        if (editando(*ds))
            ds->cancel();
}

// One row of the inpatient posting on its own: a refused row is undone alone and
// reported when `mensagem` is set; `prossegue` false lets the failure end the command.
void linhaInternacao(TDados& d, const QString& codigo, bool mensagem, bool prossegue, const std::function<void()>& lanca)
{
    // Declared outside the try, so the unit is still open while the handler cancels the edit; it
    // then ends without a commit when the function is left.
    db::UnitOfWork linha(*d.Inter3->transaction());
    try {
        lanca();
        linha.commit();
        return;
    } catch (const std::exception&) {
        cancelaInternacao(d);
        if (mensagem)
            ui::Dialogs::error(QStringLiteral("Codigo ") + codigo + QStringLiteral(" não incluido\rFavor Verificar"));
        // The Abort leaves the whole posting, so neither the rest of the section nor the sections
        // after it are reached.
        if (!prossegue)
            throw db::Abort();
    }
}

// The code a reference row of the inpatient posting takes; the missing reference names
// the row's code.
QString codigoInternacao(TDados& d, const lancakit::Linha& l, const lancakit::Tabela& tabela, int pacote)
{
    const std::optional<QVariantMap> ref = lancakit::Referencia(d, l.codigo);
    if (!ref) {
        ui::Dialogs::warning(QStringLiteral("Não existe Ref. com esse Codigo na Tabela Pacote5.\r") + l.codigo
                             + QStringLiteral("\rFavor comunicar ao CPD. Pacote:") + QString::number(pacote));
        // The empty code makes the caller skip this row and go on with the next.
        return {};
    }
    // The reference was read only to know that it exists; the code itself comes from the
    // translation.
    return lancakit::CodigoTraduzido(d, l, tabela, RotinaPacote::KitContaAtendimento, QString::number(pacote));
}

}  // namespace WS_UNIDADE
}  // namespace

std::function<void()>& SalvaAtendimentoKit()
{
    // One hook for the whole program, returned by reference: the attendance record assigns through
    // it, and the posting calls what was assigned.
    static std::function<void()> gancho;
    return gancho;
}

// Posts the pacote5 rows once, then pacote3, pacote4 and the materials `vezes` times each. A
// section is repeated as a whole: rows A and B with `vezes` 2 give A, B, A, B. With `vezes` 0 only
// the pacote5 rows are posted.
void LancaKitConta(TDados& d, const PedidoKit& p)
{
    namespace U = WS_UNIDADE;
    if (U::editando(*d.CPS2) || U::editando(*d.CPS3)) {
        ui::Dialogs::warning(QStringLiteral("Não é possivel Incluir Pacote. Item da Conta em Edição"));
        return;
    }
    db::DataSet& cps1 = *d.CPS1;
    const int convenio = cps1.field(QStringLiteral("CONVENIO")).asInteger();
    // Must come before FROMCONVENIO is read, which is taken from the row the plan dataset stands
    // on.
    PosicionaConvenio(d, convenio);
    const bool sus = d.Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger() == 10;
    const int responsavel = cps1.field(QStringLiteral("MEDRESP")).asInteger();
    const lancakit::Kit kit = lancakit::LeKit(d, p.pacote, convenio);
    const lancakit::Tabela tabela = lancakit::TabelaDoPlano(d, convenio);
    const QString numero = QString::number(p.pacote);
    const QString prefixo = QStringLiteral("Codigo ");

    {
        // The enclosing block ends this object before the one for CPS3 is made.
        ControlesParados parados(*d.CPS2);
        for (const lancakit::Linha& l : kit.pacote5) {
            const QString codigo =
                lancakit::CodigoTraduzido(d, l, tabela, RotinaPacote::KitContaAtendimento, numero);
            // The empty code is tested first, so LancaOpcional is not called for a row that cannot
            // be posted. It receives the kit's own code, not the translated one.
            if (codigo.isEmpty() || !lancakit::LancaOpcional(l.cobrar, l.codigo))
                continue;
            lancakit::LinhaDoKit(d, codigo, prefixo, [&] {
                U::procedimentoAmbulatorial(d, p, codigo, l.quantidade, l.cobrar, {}, responsavel);
            });
        }
        for (int vez = 0; vez < p.vezes; ++vez)
            for (const lancakit::Linha& l : kit.pacote3) {
                // Called inside the repetition, so the same row is decided anew in each round.
                if (!lancakit::LancaOpcional(l.cobrar, l.codigo))
                    continue;
                QVariantMap antes;
                if (l.unidade > 0)
                    antes.insert(QStringLiteral("UNIDADENEGOCIO"), l.unidade);
                if (sus)
                    antes.insert(QStringLiteral("GRUPOSUS"), l.grupo);
                lancakit::LinhaDoKit(d, l.codigo, prefixo, [&] {
                    U::procedimentoAmbulatorial(d, p, l.codigo, l.quantidade, l.cobrar, antes, responsavel);
                });
            }
        for (int vez = 0; vez < p.vezes; ++vez)
            for (const lancakit::Linha& l : kit.pacote4) {
                if (!lancakit::LancaOpcional(l.cobrar, l.codigo))
                    continue;
                // Rows for every plan take the attendance's responsible professional over
                // whatever the item's rules chose.
                lancakit::LinhaDoKit(d, l.codigo, prefixo, [&] {
                    // A copy, so that the professional filled in counts for this row only. With
                    // none in the order, 8 responsible and 5 chosen by the item's rules, a pacote3
                    // row keeps 5 and a pacote4 row ends with 8.
                    PedidoKit comResponsavel = p;
                    if (comResponsavel.medico <= 0)
                        comResponsavel.medico = responsavel;
                    U::procedimentoAmbulatorial(d, comResponsavel, l.codigo, l.quantidade, l.cobrar, {}, responsavel);
                });
            }
    }

    if (lancakit::MateriaisPermitidos(kit)) {
        ControlesParados parados(*d.CPS3);
        const QList<lancakit::Extra> extras = lancakit::Extras(d, p.pacote, convenio);
        for (int vez = 0; vez < p.vezes; ++vez)
            for (const lancakit::Linha& l : kit.pacote2) {
                const QString codigo = QString::number(l.codigomm);
                if (!lancakit::LancaOpcional(l.cobrar, codigo))
                    continue;
                // The extras may change the kit's quantity; a result of zero or less leaves the
                // row out.
                const int quantidade = lancakit::QuantidadeComExtra(l, extras);
                if (quantidade <= 0)
                    continue;
                lancakit::LinhaDoKit(d, codigo, QStringLiteral("Codigo Mat/Med: "), [&] {
                    db::DataSet& item = *d.CPS3;
                    U::abre(item);
                    item.append();
                    // The code before the date: the product is priced at the item's own date.
                    item.field(QStringLiteral("CODIGOMM")).setAsInteger(l.codigomm);
                    item.field(QStringLiteral("QUANTIDADE")).setAsInteger(quantidade);
                    // Without a valid date in the order the item keeps the date it already has.
                    if (p.data.isValid())
                        item.field(QStringLiteral("DATA")).setAsDateTime(p.data);
                    item.field(QStringLiteral("PACOTE")).setAsInteger(p.pacote);
                    // The professional each material row of the kit names, when it names one.
                    if (l.medico > 0)
                        item.field(QStringLiteral("A_MEDICOS")).setAsInteger(l.medico);
                    U::unidadePedida(item, p);
                    U::copiaCobrar(item, l.cobrar);
                    item.post();
                });
            }
    }
    // A dataset that is still closed here is left closed.
    for (db::DataSet* ds : {d.CPS2, d.CPS3})
        if (ds->active())
            ds->refresh();
}

// Posts the materials first and then the procedure sections, returning without a message when an
// item is being edited. Unlike the outpatient posting, it takes material quantities straight from
// the kit, without extras.
void LancaKitInternacao(TDados& d, const PedidoKit& p)
{
    namespace U = WS_UNIDADE;
    db::DataSet& procedimentos = *d.Inter3;
    db::DataSet& materiais = *d.Inter32;
    if (U::editando(procedimentos) || U::editando(materiais))
        return;
    const int convenio = d.Inter2->field(QStringLiteral("CONVENIO")).asInteger();
    const int responsavel = d.CPS1->field(QStringLiteral("MEDRESP")).asInteger();
    const lancakit::Kit kit = lancakit::LeKit(d, p.pacote, convenio);
    const lancakit::Tabela tabela = lancakit::TabelaDoPlano(d, convenio);
    const auto novo = [&](db::DataSet& item) {
        U::abre(item);
        item.append();
    };

    if (lancakit::MateriaisPermitidos(kit)) {
        ControlesParados parados(materiais);
        for (int vez = 0; vez < p.vezes; ++vez)
            for (const lancakit::Linha& l : kit.pacote2)
                U::linhaInternacao(d, QString::number(l.codigomm), false, true, [&] {
                    novo(materiais);
                    materiais.field(QStringLiteral("PACOTE")).setAsInteger(p.pacote);
                    materiais.field(QStringLiteral("CODIGOMM")).setAsInteger(l.codigomm);
                    if (p.data.isValid())
                        materiais.field(QStringLiteral("A_DATA")).setAsDateTime(p.data);
                    materiais.field(QStringLiteral("QUANTIDADE")).setAsInteger(l.quantidade);
                    // Any flag that is not blank is copied here, without the CobrarProprio test of
                    // the outpatient items.
                    if (!l.cobrar.trimmed().isEmpty())
                        materiais.field(QStringLiteral("COBRAR")).setAsString(l.cobrar.trimmed());
                    U::unidadePedida(materiais, p);
                    if (p.medico > 0)
                        materiais.field(QStringLiteral("A_MEDICOS")).setAsInteger(p.medico);
                    materiais.post();
                });
    }

    ControlesParados parados(procedimentos);
    // Leaves the new row unposted: each section still has to settle the professional and post it.
    const auto procedimento = [&](const QString& codigo, int quantidade) {
        novo(procedimentos);
        procedimentos.field(QStringLiteral("CODIGOAMB")).setAsString(codigo);
        procedimentos.field(QStringLiteral("QUANTIDADE")).setAsInteger(quantidade);
        if (p.data.isValid())
            procedimentos.field(QStringLiteral("A_DATA")).setAsDateTime(p.data);
    };
    // Meaningful only after the code is assigned, since the item's rules may have chosen a
    // professional by then.
    const auto semProfissional = [&] { return procedimentos.field(QStringLiteral("A_MEDICOS")).asInteger() <= 0; };
    for (int vez = 0; vez < p.vezes; ++vez)
        for (const lancakit::Linha& l : kit.pacote3)
            U::linhaInternacao(d, l.codigo, true, true, [&] {
                procedimento(l.codigo, l.quantidade);
                if (p.medico > 0)
                    procedimentos.field(QStringLiteral("A_MEDICOS")).setAsInteger(p.medico);
                else if (semProfissional() && responsavel > 0)
                    procedimentos.field(QStringLiteral("A_MEDICOS")).setAsInteger(responsavel);
                procedimentos.post();
            });
    for (int vez = 0; vez < p.vezes; ++vez)
        for (const lancakit::Linha& l : kit.pacote4)
            U::linhaInternacao(d, l.codigo, false, false, [&] {
                // The responsible professional is not used in this section: without one in the
                // order the item keeps its own.
                procedimento(l.codigo, l.quantidade);
                if (p.medico > 0)
                    procedimentos.field(QStringLiteral("A_MEDICOS")).setAsInteger(p.medico);
                procedimentos.post();
            });
    for (int vez = 0; vez < p.vezes; ++vez)
        for (const lancakit::Linha& l : kit.pacote5) {
            // Looked up in each round, so a missing reference warns once per repetition: twice
            // with `vezes` 2.
            const QString codigo = U::codigoInternacao(d, l, tabela, p.pacote);
            if (codigo.isEmpty() || !lancakit::LancaOpcional(l.cobrar, l.codigo))
                continue;
            U::linhaInternacao(d, codigo, true, true, [&] {
                procedimento(codigo, l.quantidade);
                // The item's own professional comes first here, the reverse of pacote3: with 5 on
                // the item and 9 in the order, this section stores 5 and pacote3 stores 9.
                if (semProfissional()) {
                    // The professional is required here: none typed refuses the row.
                    if (p.medico <= 0)
                        throw db::Abort();
                    procedimentos.field(QStringLiteral("A_MEDICOS")).setAsInteger(p.medico);
                }
                procedimentos.post();
            });
        }
}

}  // namespace conta
