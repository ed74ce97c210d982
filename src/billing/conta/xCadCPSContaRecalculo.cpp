// Pricing an account again: each item's own code is assigned once more, so that the item's
// normal pricing runs with today's tables, and the item keeps its quantity (the outpatient
// items by conta::RecalculaAmbulatorio, below the form). Also the cost
// sheet with its quiet recalculation, the inpatient totals from the periods, item dates
// pulled back to the period's end and the re-pricing of one inpatient mat/med item.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "billing/conta/xCadCPSConta.h"
#include "billing/pricing/xContaGravada.h"
#include "billing/pricing/xFichaGasto.h"
#include "billing/pricing/xPosicionaConvenio.h"
#include "billing/pricing/xRecalculoAmbulatorio.h"
#include "core/xParametros.h"
#include "core/xPrecoMatMed.h"
#include "data/xDados.h"
#include "data/xFontePrecoMatMedDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/LockWait.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {
namespace WS_UNIDADE {

// Prices the items of an account again and keeps its totals and dates in step. SpeedButton30Click
// is the main entry: it refuses sent accounts, asks unless the list panel is shown, raises the
// recalculation flag and then takes the inpatient or the outpatient path. The inpatient path
// assigns codes and professionals to themselves so that the fields' own rules run again. The other
// commands add up period totals, pull item dates back and price a single mat/med item.
const QString kQuantidade = QStringLiteral("QUANTIDADE");

// Dados.Recalculo for the length of a recalculation, reset on every way out.
class Recalculando {
public:
    // The flag is set to false at the end, not to its earlier value, so two of these must not be
    // nested.
    explicit Recalculando(TDados& dados) : d_(dados) { d_.Recalculo = true; }
    ~Recalculando() { d_.Recalculo = false; }
    Recalculando(const Recalculando&) = delete;
    Recalculando& operator=(const Recalculando&) = delete;

private:
    TDados& d_;
};

// A dataset already open keeps its current row, which the callers depend on for the chosen period
// or item.
void abre(db::DataSet& d)
{
    if (!d.active())
        d.open();
}

// A row already being edited or inserted is left in that state.
void edita(db::DataSet& itens)
{
    if (itens.state() == db::State::Browse)
        itens.edit();
}

}  // namespace WS_UNIDADE
}  // namespace

// The step gets no argument: it works on the dataset's current row and does its own edit and post.
void TCad_CPSConta::paraCadaItem(db::DataSet& itens, const QString& chave, const std::function<void()>& passo)
{
    conta::ParaCadaItem(itens, chave, passo);
}

void TCad_CPSConta::criaRecalculo()
{
    RecalcularInternamento1 = Menu4->addAction(QStringLiteral("Recalcular Internamento"));
    RecalcularInternamento1->setObjectName(QStringLiteral("RecalcularInternamento1"));
    ReorganizarDatapeloFechamentodaParcela1 = Menu3->addAction(QStringLiteral("Reorganizar Data pelo Fechamento da Parcela"));
    ReorganizarDatapeloFechamentodaParcela1->setObjectName(QStringLiteral("ReorganizarDatapeloFechamentodaParcela1"));
    // Recalcular1 is not created here, so it must exist before this method runs.
    const std::pair<QAction*, void (TCad_CPSConta::*)()> entradas[] = {
        {RecalcularInternamento1, &TCad_CPSConta::RecalcularInternamento1Click},
        {ReorganizarDatapeloFechamentodaParcela1, &TCad_CPSConta::ReorganizarDatapeloFechamentodaParcela1Click},
        {Recalcular1, &TCad_CPSConta::Recalcular1Click},
    };
    for (const auto& [acao, metodo] : entradas) {
        // Copied to a plain local for the capture; the table itself ends with this method.
        auto m = metodo;
        ui::connect(acao, &QAction::triggered, this, [this, m] { (this->*m)(); });
    }
}

void TCad_CPSConta::SpeedButton30Click()
{
    namespace u = WS_UNIDADE;
    db::DataSet& cps1 = *Dados->CPS1;
    db::DataSet& periodo = *Dados->Inter2;
    const int tipo = cps1.field(QStringLiteral("CODIGOPLA")).asInteger();
    // Types 3 and 9 are priced by period, the rest by account.
    const bool internacao = tipo == 3 || tipo == 9;
    // Used twice, first on the loaded figures and then on the stored ones. Type 9 with period
    // invoice 12 is refused, and so is type 1 with account invoice 12. For an inpatient account
    // the account's own invoice number is not looked at.
    const auto recusaEnviada = [&](int faturaAtendimento, int faturaPeriodo) {
        if (internacao && faturaPeriodo != 0) {
            ui::Dialogs::error(QStringLiteral("Conta já Enviada Impossivel Recalculo"));
            throw db::Abort();
        }
        if (faturaAtendimento > 0 && tipo < 3) {
            ui::Dialogs::error(QStringLiteral("Conta já enviada. Impossível alteração"));
            throw db::Abort();
        }
    };
    // Without a period its invoice number counts as 0 here; recalculaInternacao reports the
    // missing period later.
    const bool temPeriodo = internacao && periodo.active() && !periodo.isEmpty();
    recusaEnviada(cps1.field(QStringLiteral("FATURA")).asInteger(),
                  temPeriodo ? periodo.field(QStringLiteral("FATURANO")).asInteger() : 0);
    // The list commands show the list panel: they recalculate without asking.
    const bool daLista = !Cad.pnListaCPS->isHidden();
    // Any answer but Yes leaves by the exception, before a lock is taken.
    if (!daLista && ui::Dialogs::message(ui::Warning, QStringLiteral("Tem certeza que deseja recalcular o CPS?"),
                                         {ui::Button::Yes, ui::Button::No}) != ui::Button::Yes)
        throw db::Abort();
    // Another workstation may have sent the account since it was loaded: the stored one
    // decides. An inpatient period stays locked while its items are repriced; an outpatient
    // account is priced without a lock and checked again when its prices are written.
    if (internacao) {
        db::DataSet& itens = *Dados->Inter3;
        const QVariant codigocps = cps1.field(QStringLiteral("CODIGOCPS")).value();
        db::Database& banco = *itens.database();
        db::Transaction* tr = itens.transaction();
        // The account is locked first and the period after it, inside the test below, both in the
        // items' transaction.
        const conta::ContaGravada gravada = conta::TravaConta(banco, tr, codigocps);
        db::refuseReleasingLocks(banco, tr, [&] {
            recusaEnviada(gravada.fatura,
                          temPeriodo ? conta::TravaPeriodo(banco, tr, codigocps,
                                                           periodo.field(QStringLiteral("TRATAMENTO")).value())
                                           .faturano
                                     : 0);
        });
    }

    // Raised only after the checks and the question, and kept until the method ends, so the
    // fields' rules see it during the whole pricing.
    u::Recalculando recalculo(*Dados);
    if (internacao)
        recalculaInternacao();
    else {
        // Only this path announces its end here; the inpatient one shows its own message.
        recalculaAmbulatorio();
        if (!daLista)
            ui::Dialogs::information(QStringLiteral("Calculo Realizado com Exito"));
    }
}

void TCad_CPSConta::recalculaAmbulatorio()
{
    conta::RecalculaAmbulatorio(*Dados);
}

void TCad_CPSConta::recalculaInternacao()
{
    namespace u = WS_UNIDADE;
    // The period to price is the current one of the treatments page, so that page must be in
    // front.
    if (Cad.PageControl1->currentWidget() != Cad.Tela3) {
        ui::Dialogs::error(QStringLiteral("Escolha Primeiro um Tratamento"));
        throw db::Abort();
    }
    db::DataSet& periodo = *Dados->Inter2;
    u::abre(periodo);
    if (periodo.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Escolha Primeiro um Tratamento"));
        throw db::Abort();
    }
    // The prices depend on the period's plan, so it is positioned before an item is touched.
    posicionaPlanoDoPeriodo(false);
    if (periodo.field(QStringLiteral("FATURANO")).asInteger() == 0 && periodo.field(QStringLiteral("A_ENVIO")).isNull()) {
        db::DataSet& proc = *Dados->Inter3;
        u::abre(proc);
        paraCadaItem(proc, QStringLiteral("INTER3NO"), [&] {
            // Codes beginning with 1712 keep the price they have.
            if (proc.field(QStringLiteral("CODIGOAMB")).asString().startsWith(QLatin1String("1712")))
                return;
            const std::optional<double> porte = conta::PorteDoServico(*Dados, proc.field(QStringLiteral("CODIGOSERV")).value());
            // Only services with a known size below 1 are priced again: 0.5 goes on, while 1 or an
            // unknown size is skipped.
            if (!porte || *porte >= 1)
                return;
            // Kept aside because the rules run by the assignments below may change the quantity;
            // it is put back before the post.
            const QVariant quantidade = proc.field(u::kQuantidade).value();
            u::edita(proc);
            db::Field& codigo = proc.field(QStringLiteral("CODIGOAMB"));
            // Assigning the code to itself looks idle but is the step that runs the field's
            // pricing.
            codigo.setValue(codigo.value());
            // The professional's rules scale from the new value.
            const int q = proc.field(u::kQuantidade).asInteger();
            Dados->w_ValorAnt1 = proc.field(QStringLiteral("VALOR")).asFloat();
            // The film is kept per unit: 30.00 for quantity 3 gives 10. Quantity 0 gives zero
            // instead of a division by zero.
            Dados->w_FilmeAnt1 = q == 0 ? util::Exact() : util::Exact(proc.field(QStringLiteral("A_FILME")).asFloat()) / q;
            Dados->w_QuantAnt1 = q;
            db::Field& medico = proc.field(QStringLiteral("A_MEDICOS"));
            // Must follow the three values above, which its rules scale from.
            medico.setValue(medico.value());
            proc.field(u::kQuantidade).setValue(quantidade);
            db::Field& valor = proc.field(QStringLiteral("VALOR"));
            // Rounded last, once the rules of code and professional have both had their say.
            valor.setAsFloat(util::Currency::cents(valor.asFloat()).toDouble());
            proc.post();
        });

        db::DataSet& matmed = *Dados->Inter32;
        u::abre(matmed);
        // The question about today's prices is put once for the whole period, and only when it has
        // mat/med items.
        if (!matmed.isEmpty()) {
            const bool hoje =
                ui::Dialogs::message(ui::Warning,
                                     QStringLiteral("Gostaria de recalcular os Mat/Med da conta\rusando valores da data atual?"),
                                     {ui::Button::Yes, ui::Button::No}) == ui::Button::Yes;
            paraCadaItem(matmed, QStringLiteral("INTER3NO"), [&] {
                u::edita(matmed);
                db::Field& codigo = matmed.field(QStringLiteral("CODIGOMM"));
                // Runs the item's own pricing first, whatever the answer was; today's price, when
                // wanted, is written over the result.
                codigo.setValue(codigo.value());
                // The item's own rules priced it at its date; today's price replaces that
                // price, the item's date stays.
                if (hoje) {
                    TFontePrecoMatMedDados fonte(*Dados);
                    const util::Currency preco = PrecoMatMedConvenio(fonte, codigo.asInteger(), Agora().date());
                    matmed.field(QStringLiteral("VALOR")).setAsFloat(preco.roundedToCents().toDouble());
                }
                matmed.post();
            });
        }
    }
    ui::Dialogs::information(QStringLiteral("Calculo Realizado com Exito"));
    // The database's clock gives the time, and the two keys limit the mark to the current period.
    Dados->ExecutaSQL(QStringLiteral("UPDATE INTER2 SET DATAULTIMORECALC = CURRENT_TIMESTAMP "
                                     "WHERE CODIGOINT = :CODIGOINT AND TRATAMENTO = :TRATAMENTO"),
                      {{"CODIGOINT", periodo.field(QStringLiteral("CODIGOINT")).value()},
                       {"TRATAMENTO", periodo.field(QStringLiteral("TRATAMENTO")).value()}});
}

void TCad_CPSConta::SpeedButton60Click()
{
    // The sheet is created on the first click and used again afterwards.
    if (!FichaGasto)
        FichaGasto = new TFichaGasto(*Dados, &Cad);
    QString pacote;
    BuscaParametro(QStringLiteral("FichaGastoEMG"), pacote);
    // A parameter text that is no number is passed as 0.
    FichaGasto->Mostra(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(), 0, pacote.toInt(),
                       Dados->UsuarioLogado());
    // Shown, the list panel makes the recalculation ask and tell nothing.
    struct Painel {
        // Hides the panel on every way out, including when the recalculation refuses the account
        // with an exception.
        QWidget* p;
        ~Painel() { p->hide(); }
    } painel{Cad.pnListaCPS};
    Cad.pnListaCPS->show();
    SpeedButton30Click();
}

void TCad_CPSConta::RecalcularInternamento1Click()
{
    db::DataSet& periodo = *Dados->Inter2;
    WS_UNIDADE::abre(periodo);
    util::Currency conta, matmed;
    for (periodo.first(); !periodo.eof(); periodo.next()) {
        // Each period is rounded before it is added: two periods of 10.004 make 20.00, while
        // rounding their sum would give 20.01.
        conta += util::Currency::cents(periodo.field(QStringLiteral("A_VALOR")).asFloat());
        matmed += util::Currency::cents(periodo.field(QStringLiteral("A_VALOR1")).asFloat());
    }
    db::DataSet& cps1 = *Dados->CPS1;
    const QVariant codigocps = cps1.field(QStringLiteral("CODIGOCPS")).value();
    db::Database& banco = *cps1.database();
    // Both totals are written in one transaction and committed together, so neither is stored
    // without the other.
    db::exec(banco, QStringLiteral("UPDATE CPS1 SET VALORTOTAL = :V WHERE CODIGOCPS = :C"), {{"V", QVariant::fromValue(conta)}, {"C", codigocps}},
             cps1.transaction());
    db::exec(banco, QStringLiteral("UPDATE CPS1 SET TOTALMATMED = :V WHERE CODIGOCPS = :C"), {{"V", QVariant::fromValue(matmed)}, {"C", codigocps}},
             cps1.transaction());
    cps1.transaction()->commitWork();
    // The statements went past the dataset, which shows the new totals only after it is opened
    // again.
    cps1.close();
    cps1.open();
}

void TCad_CPSConta::ReorganizarDatapeloFechamentodaParcela1Click()
{
    db::DataSet& periodo = *Dados->Inter2;
    db::DataSet& proc = *Dados->Inter3;
    WS_UNIDADE::abre(proc);
    // With no period, or a period still without an end, this is null and no item is changed.
    const QVariant fim = periodo.active() && !periodo.isEmpty() ? periodo.field(QStringLiteral("A_DATAFIM")).value() : QVariant();
    {
        // Switches the grid's updates back on when the block ends, also after an error, and so
        // before the closing message is shown.
        struct Controles {
            db::DataSet& d;
            ~Controles() { d.enableControls(); }
        } controles{proc};
        proc.disableControls();
        if (!fim.isNull()) {
            // The end may come as a date or as a date with time; only the day counts in the
            // comparison.
            const QDate dataFim = fim.toDate().isValid() ? fim.toDate() : fim.toDateTime().date();
            try {
                for (proc.first(); !proc.eof(); proc.next()) {
                    db::Field& data = proc.field(QStringLiteral("A_DATA"));
                    // With the period ending on day 10, an item of day 12 is moved, while one of
                    // day 10 or earlier, or without a date, stays.
                    if (data.isNull() || data.asDate() <= dataFim)
                        continue;
                    WS_UNIDADE::edita(proc);
                    data.setValue(fim);
                    proc.post();
                }
            } catch (...) {
                // The half-changed row is given up before the cursor moves, and the error then
                // goes on to the caller. Rows posted before it are not undone here.
                if (proc.state() == db::State::Edit)
                    proc.cancel();
                proc.first();
                throw;
            }
        }
    }
    ui::Dialogs::information(QStringLiteral("Final do Processo!"));
}

void TCad_CPSConta::Recalcular1Click()
{
    db::DataSet& item = *Dados->Inter32;
    if (!item.active() || item.isEmpty())
        return;
    const QVariant codigo = item.field(QStringLiteral("CODIGOMM")).value();
    db::Statement st(*item.database(), item.transaction());
    // The catalogue is asked before pricing, so that a missing item and one not to be charged each
    // get their own message.
    st.setSql(QStringLiteral("SELECT CODIGOMM, A_NOME, A_CODAMB FROM MATMED WHERE CODIGOMM = :C"));
    st.param(QStringLiteral("C")).setValue(codigo);
    st.execute();
    if (!st.next()) {
        ui::Dialogs::warning(QStringLiteral("Item de Mat/Med. não Cadastrado!"));
        throw db::Abort();
    }
    // This code marks items that are not to be charged; the item's value is left alone.
    if (st.value(2).toString() == QLatin1String("99999999")) {
        ui::Dialogs::warning(QStringLiteral("Item de Mat/Med. não deve ser cobrando!"));
        throw db::Abort();
    }
    posicionaPlanoDoPeriodo(false);
    TFontePrecoMatMedDados fonte(*Dados);
    // Priced at the item's own date, unlike the period's recalculation, which can use today's.
    const util::Currency preco = PrecoMatMedConvenio(fonte, codigo.toInt(), item.field(QStringLiteral("A_DATA")).asDate());
    // A zero price counts as no price: the command stops before the edit and the old value stands.
    if (preco.isZero()) {
        ui::Dialogs::warning(QStringLiteral("Item de Mat/Med. sem Preço!"));
        throw db::Abort();
    }
    WS_UNIDADE::edita(item);
    item.field(QStringLiteral("VALOR")).setAsFloat(preco.roundedToCents().toDouble());
    item.post();
}
