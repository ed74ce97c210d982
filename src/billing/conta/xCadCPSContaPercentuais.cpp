// The fixed percentages the plans pay for Doppler studies, resonance, procedures done
// together and multiple surgeries, applied by hand from the procedure grids' popups, and
// the commands on the current procedure item: film columns, exam delivery date, body part,
// the item's audit with its code repair and operational cost, and the transfer of mat/med
// items between treatments.
#include <QDate>
#include <QLocale>
#include <QMenu>
#include <map>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include "billing/conta/xCadCPSConta.h"
#include "billing/pricing/xGuardasConta.h"
#include "billing/conta/xGradeConta.h"
#include "billing/pricing/xContaGravada.h"
#include "core/xMostraAuditoria.h"
#include "data/xAuditoriaItem.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/util/Exact.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {
namespace WS_UNIDADE {

// Applies fixed percentages to the current procedure item and runs the other commands on it.
// criaPercentuais builds the menu entries and ties each percentage entry to AplicaPercentual with
// a command and a number; that method takes the command's rule from one table, works out the new
// value from VALOR and A_FILME, and edits the item or appends a new one. While an existing item is
// edited, the code field's validation is swapped for a lookup in the plan's fee table. The
// delivery date, the body part and the code repair go past the dataset: guard on the stored
// account, update, commit, then reopen.
const QString kValor = QStringLiteral("VALOR");
const QString kFilme = QStringLiteral("A_FILME");
const QString kCodigo = QStringLiteral("CODIGOAMB");

// What one command of the family does.
struct Regra {
    // Also chooses which validation stands in for the code field's own while the item is edited.
    bool internacao;          // INTER3 rather than CPS2
    bool novoItem;            // appends an item priced by its own code
    // Tested before the value is worked out; the three rules that set it keep the film whole and
    // reduce only the rest.
    bool soComFilme;          // nothing when the film share is 0
    // An empty text still assigns the code, because the assignment is what runs the lookup of
    // service key and name.
    const char* codigo;       // the code assigned: null none, "" the item's own
    // The new value from the item's value and film, exact, for the one rounding to the cent.
    std::function<util::Exact(const util::Exact& v, const util::Exact& f, int tag)> valor;
};

// The table is built on the first call and lives as long as the program, so callers may keep the
// reference. A command without a row makes at() throw, so a new Percentual value needs its row
// here.
const Regra& regraDe(TCad_CPSConta::Percentual comando)
{
    using P = TCad_CPSConta::Percentual;
    using X = util::Exact;
    // With VALOR 200 and A_FILME 50: Doppler20 gives (200 - 50) * 20 / 100 = 30, Inter50 gives 50
    // + 150 * 50 / 100 = 125, Novo70 gives 140 on the whole value, and CirurgiaMultipla with tag
    // 75 gives 150. The tag matters to that last rule alone.
    static const std::map<P, Regra> regras = {
        {P::Doppler20, {false, false, false, nullptr, [](const X& v, const X& f, int) { return (v - f) * 20 / 100; }}},
        {P::Doppler40, {false, false, false, "", [](const X& v, const X& f, int) { return (v - f) * 40 / 100; }}},
        {P::DopplerColorido100, {false, false, false, "33019991", [](const X& v, const X& f, int) { return v - f; }}},
        {P::Inter20Doppler, {true, false, false, "33010242", [](const X& v, const X& f, int) { return (v - f) * 20 / 100; }}},
        {P::Inter50, {true, false, true, nullptr, [](const X& v, const X& f, int) { return f + (v - f) * 50 / 100; }}},
        {P::Inter70, {true, false, true, nullptr, [](const X& v, const X& f, int) { return f + (v - f) * 70 / 100; }}},
        {P::Inter80Ressonancia, {true, false, true, nullptr, [](const X& v, const X& f, int) { return f + (v - f) * 80 / 100; }}},
        {P::Novo70, {false, true, false, nullptr, [](const X& v, const X&, int) { return v * 70 / 100; }}},
        {P::Novo80Ressonancia, {false, true, false, nullptr, [](const X& v, const X& f, int) { return (v - f) * 80 / 100 + f; }}},
        {P::CirurgiaMultipla, {false, false, false, nullptr, [](const X& v, const X&, int tag) { return v * tag / 100; }}},
    };
    return regras.at(comando);
}

// The data module's own code validation comes back on every way out.
struct TrocaValidacao {
    // The field's handler is saved in the initialiser list, before the body overwrites it.
    TrocaValidacao(db::Field& campo, std::function<void(db::Field&)> outra) : campo_(campo), propria_(campo.onValidate)
    {
        campo_.onValidate = std::move(outra);
    }
    // Runs also when a validation aborts or the post throws, so the field gets its usual handler
    // back; the field must outlive this object.
    ~TrocaValidacao() { campo_.onValidate = std::move(propria_); }
    // A copy would put the handler back when the first of the two objects ended, while the other
    // still counted on the replacement.
    TrocaValidacao(const TrocaValidacao&) = delete;
    TrocaValidacao& operator=(const TrocaValidacao&) = delete;

private:
    db::Field& campo_;
    std::function<void(db::Field&)> propria_;
};

// The message comes first, then the exception leaves the validation and the command that assigned
// the code, so neither the new value nor the post is reached.
void recusaEnviada()
{
    conta::AvisaContaEnviada();
    throw db::Abort();
}

// The code only looked up in the plan's fee table: its service key and name, or the warning.
void procuraAcrescimo(db::DataSet& itens, const QString& codigo, const QString& campoNome)
{
    // Uses the dataset's own transaction, so the lookup reads the same state of the data as the
    // item being edited. The fee table comes from the current row of Convenio, which is why both
    // callers position the plan beforehand.
    db::Statement s(*itens.database(), itens.transaction());
    s.setSql(QStringLiteral("SELECT CODIGOSERV, A_NOME FROM SERVICOS WHERE TABELA = :T AND A_CODAMB = :C"));
    s.param(QStringLiteral("T")).setValue(Dados->Convenio->field(QStringLiteral("TABHON")).asInteger());
    s.param(QStringLiteral("C")).setValue(codigo);
    s.execute();
    // A missing code is only a warning: the method returns normally, service key and name stay as
    // they were, and the percentage is still applied.
    if (!s.next()) {
        ui::Dialogs::warning(QStringLiteral("Não foi encontrado código para Acrescimo de 20% na Tabela do convênio"));
        return;
    }
    itens.field(QStringLiteral("CODIGOSERV")).setValue(s.value(0));
    itens.field(campoNome).setValue(s.value(1));
}

// A row being inserted counts as well, so AplicaPercentual goes on with a row that is already open
// instead of calling edit() on it.
bool editando(const db::DataSet& d)
{
    return d.state() == db::State::Edit || d.state() == db::State::Insert;
}

}  // namespace WS_UNIDADE
}  // namespace

// ---------------------------------------------------------------- the percentage family

void TCad_CPSConta::AplicaPercentual(Percentual comando, int tag)
{
    namespace u = WS_UNIDADE;
    const u::Regra& regra = u::regraDe(comando);
    db::DataSet& itens = regra.internacao ? *Dados->Inter3 : *Dados->CPS2;
    if (!itens.active() || itens.isEmpty())
        return;
    // Value and film are read before any change, since append() below leaves this row for a new
    // one.
    const util::Exact v = itens.field(u::kValor).asFloat();
    const util::Exact f = itens.field(u::kFilme).asFloat();
    if (regra.soComFilme && f.isZero())
        return;
    // Multiple-surgery percentages apply to items of group 04; for another group the command ends
    // without a message.
    if (comando == Percentual::CirurgiaMultipla &&
        itens.field(QStringLiteral("GRUPOSUS")).asString() != QLatin1String("04"))
        return;
    // The rule works on exact numbers and this is the one rounding: 70% of 100.33 is 70.231,
    // stored as 70.23.
    const double novo = util::Currency::cents(regra.valor(v, f, tag)).toDouble();

    if (regra.novoItem) {
        // Service and code are copied while the source row is still current; after append() the
        // same fields belong to the new row.
        const QVariant servico = itens.field(QStringLiteral("CODIGOSERV")).value();
        const QString codigo = itens.field(u::kCodigo).asString();
        itens.append();
        itens.field(QStringLiteral("CODIGOSERV")).setValue(servico);
        // No replacement validation is installed on this path, so the code goes through the
        // field's usual one. The value is set afterwards, so the percentage stands over a price
        // the code may have brought.
        itens.field(u::kCodigo).setValue(codigo);
        itens.field(u::kValor).setValue(novo);
        // The new value already holds the film's part, so the film column must not carry it a
        // second time.
        itens.field(u::kFilme).setValue(0.0);
        if (comando == Percentual::Novo70)
            itens.field(QStringLiteral("VIA")).setValue(QStringLiteral("1"));
        itens.post();
        return;
    }

    db::Field& campoCodigo = itens.field(u::kCodigo);
    // The replacement stays until the method ends and so covers both the assignment of the code
    // and the post. With the usual validation in place, assigning the code would run the item's
    // normal pricing instead of the plain lookup.
    u::TrocaValidacao troca(campoCodigo, regra.internacao
                                             ? std::function<void(db::Field&)>([this](db::Field& c) { Inter3CODIGOAMBValidate(c); })
                                             : std::function<void(db::Field&)>([this](db::Field& c) { CPS2CODIGOAMBValidaAcrescimo(c); }));
    if (!u::editando(itens))
        itens.edit();
    // Three cases: a null code leaves the field alone, an empty one assigns the item's own code
    // again, and a text such as 33010242 replaces it. The last two run the lookup installed above.
    if (regra.codigo)
        campoCodigo.setValue(*regra.codigo ? QString::fromLatin1(regra.codigo) : campoCodigo.asString());
    // Written after the code, so that nothing set during its validation replaces the percentage.
    itens.field(u::kValor).setValue(novo);
    // Multiple surgery scales the value and leaves the film column as it is. The other rules have
    // taken the film out or added it to the value, so it is cleared; a second click on Inter50
    // then finds film 0 and stops at the check above.
    if (comando != Percentual::CirurgiaMultipla)
        itens.field(u::kFilme).setValue(0.0);
    itens.post();
}

// Stands in for the code field's validation while a percentage is applied to an outpatient item.
// An account with an invoice number is refused before anything is looked up.
void TCad_CPSConta::CPS2CODIGOAMBValidaAcrescimo(db::Field& campo)
{
    if (Dados->CPS1->field(QStringLiteral("FATURA")).asInteger() != 0)
        WS_UNIDADE::recusaEnviada();
    // Must come before the lookup, which reads the fee table number from the positioned plan.
    posicionaPlano();
    WS_UNIDADE::procuraAcrescimo(*Dados->CPS2, campo.asString(), QStringLiteral("NOMEPROCEDIMENTO"));
}

// The inpatient counterpart: here the period's sending date decides, not the account's invoice
// number, because periods are sent one by one.
void TCad_CPSConta::Inter3CODIGOAMBValidate(db::Field& campo)
{
    if (!Dados->Inter2->field(QStringLiteral("A_ENVIO")).isNull())
        WS_UNIDADE::recusaEnviada();
    posicionaPlanoDoPeriodo(false);
    // The procedure's name column of the inpatient items (A_NOME1 there is the professional's).
    WS_UNIDADE::procuraAcrescimo(*Dados->Inter3, campo.asString(), QStringLiteral("A_NOME"));
}

// ---------------------------------------------------------------- item commands

void TCad_CPSConta::VldoFilme1Click()
{
    // The menu turned its tick over; the columns follow it.
    GridProcedimento->mostraColuna(colproc::A_FILME, VldoFilme1->isChecked());
    GridProcedimento->mostraColuna(colproc::INCIDENCIA, VldoFilme1->isChecked());
}

namespace {
namespace WS_UNIDADE {

// The page's own writes to the items meet the account as stored, under its lock.
void guardaContaGravada(db::DataSet& itens)
{
    // The check runs in the items' transaction, the same one in which the callers update and
    // commit, so that check and write belong together.
    conta::GuardaContaGravada(*itens.database(), itens.transaction(), Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value(),
                              conta::MensagemContaEnviada(), 11, 12);
}

// A column name cannot be a bound parameter, so it is put into the statement text; callers must
// pass a fixed name, as both do here. Value and key are bound.
void atualizaItem(const QString& coluna, const QVariant& valor, const QVariant& indice)
{
    db::DataSet& itens = *Dados->CPS2;
    guardaContaGravada(itens);
    db::Statement s(*itens.database(), itens.transaction());
    s.setSql(QStringLiteral("UPDATE CPS2 SET %1 = :V WHERE INDICE = :I").arg(coluna));
    s.param(QStringLiteral("V")).setValue(valor);
    s.param(QStringLiteral("I")).setValue(indice);
    s.execute();
    // Commits whatever is pending in the items' transaction, not this update alone. The dataset
    // still holds the old row, so the caller has to reopen it.
    itens.transaction()->commitWork();
}

// The key must be read before the call, because close() gives up the current row and the reopened
// dataset does not return to it by itself.
void reabreNoItem(const QVariant& indice)
{
    db::DataSet& itens = *Dados->CPS2;
    itens.close();
    itens.open();
    itens.locate(QStringLiteral("INDICE"), indice);
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSConta::N1Click()
{
    db::DataSet& itens = *Dados->CPS2;
    const QString texto =
        ui::Dialogs::inputBox(QStringLiteral("Data"), QStringLiteral("Entrega"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // An impossible day such as 31/02, another layout or an empty answer gives an invalid date and
    // is refused below, before the item is touched.
    const QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é uma data válida").arg(texto));
    // The column receives a date with time, set to midnight of the day typed.
    WS_UNIDADE::atualizaItem(QStringLiteral("DATAENTREGA"), QDateTime(data, QTime(0, 0)), itens.field(QStringLiteral("INDICE")).value());
    itens.close();
    itens.open();
}

// Stores the chosen body part for the current item and returns to that item. Choosing the part it
// already has ends at once, with no lock, update or reopening.
void TCad_CPSConta::RadioGroup1Click(const QString& parte)
{
    db::DataSet& itens = *Dados->CPS2;
    if (parte == itens.field(QStringLiteral("PARTES")).asString())
        return;
    const QVariant indice = itens.field(QStringLiteral("INDICE")).value();
    // The handler is taken off so that closing, opening and locating do not set it off halfway.
    // The scope guard puts it back even when the account is refused or the update fails.
    auto mudanca = std::move(Cad.xCPS2->onDataChange);
    const auto religa = qScopeGuard([&] { Cad.xCPS2->onDataChange = std::move(mudanca); });
    WS_UNIDADE::atualizaItem(QStringLiteral("PARTES"), parte, indice);
    WS_UNIDADE::reabreNoItem(indice);
}

// The page in front decides: on page 1 it shows the audit of the mat/med item and ends, on page 0
// it shows the procedure's audit, repairs codes and tells the cost, and on another page it does
// nothing.
void TCad_CPSConta::SpeedButton20Click()
{
    const auto t = [](db::DataSet& d, const char* c) { return d.field(QString::fromLatin1(c)).asString(); };
    if (PageControl2->currentIndex() == 1) {
        db::DataSet& m = *Dados->CPS3;
        MostraAuditoriaItem(*Dados, {t(m, "USER1"), t(m, "USER2"), t(m, "DATA1"), t(m, "DATA2"), t(m, "IP"),
                                     t(m, "VERSAO"), t(m, "IP1"), t(m, "VERSAO1"), m.field(QStringLiteral("SAIDA")).asInteger()});
        return;
    }
    if (PageControl2->currentIndex() != 0)
        return;
    db::DataSet& itens = *Dados->CPS2;
    MostraAuditoria(t(itens, "USER1"), t(itens, "USER2"), t(itens, "DATA1"), t(itens, "DATA2"), t(itens, "IP"),
                    t(itens, "VERSAO"), t(itens, "IP1"), t(itens, "VERSAO1"));
    // Items left without a code get their service's code back.
    const QVariant indice = itens.field(QStringLiteral("INDICE")).value();
    // Read now, along with the key, since the reopening below replaces the current row.
    const double custo = itens.field(QStringLiteral("CO")).asFloat();
    WS_UNIDADE::guardaContaGravada(itens);
    db::Statement s(*itens.database(), itens.transaction());
    // Covers the whole account, not just the current item. Null, empty and blank codes count as
    // missing. EXISTS leaves out items whose service is not found, which would otherwise be set to
    // null, and FIRST 1 keeps the subquery to a single row.
    s.setSql(QStringLiteral("UPDATE CPS2 SET CODIGOAMB = (SELECT FIRST 1 S.A_CODAMB FROM SERVICOS S "
                            "WHERE S.CODIGOSERV = CPS2.CODIGOSERV) WHERE CODIGOCPS2 = :C "
                            "AND COALESCE(TRIM(CODIGOAMB), '') = '' "
                            "AND EXISTS (SELECT 1 FROM SERVICOS S WHERE S.CODIGOSERV = CPS2.CODIGOSERV)"));
    s.param(QStringLiteral("C")).setValue(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value());
    s.execute();
    itens.transaction()->commitWork();
    WS_UNIDADE::reabreNoItem(indice);
    // Brazilian format whatever the system's locale: 1234.5 is shown as 1.234,50.
    if (custo > 0)
        ui::Dialogs::warning(QStringLiteral("Custo Operacional:") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(custo, 'f', 2));
}

void TCad_CPSConta::SpeedButton44Click()
{
    // The transfer window is reached through a hook; while none is set, the button does nothing.
    if (Ganchos_Conta().AbreTransfTrat)
        Ganchos_Conta().AbreTransfTrat(Cad, Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
}

// ---------------------------------------------------------------- the menu entries

void TCad_CPSConta::criaPercentuais()
{
    // The menu owns the action it creates. The object name is set apart from the legend, so the
    // legend can change without affecting code that finds the action by name.
    const auto entrada = [](QMenu* menu, const char* nome, const QString& legenda) {
        QAction* a = menu->addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    Cacularosx40 = entrada(Menu1, "Cacularosx40", QStringLiteral("Calcular os 40% Doppler Pulsado e Cont. Convêncional"));
    Calcular100doDopplerColorido1 =
        entrada(Menu1, "Calcular100doDopplerColorido1", QStringLiteral("Calcular 100% do Doppler Colorido"));
    Calcularos70doDopplereIncluirnovoProcedimento1 = entrada(Menu1, "Calcularos70doDopplereIncluirnovoProcedimento1",
                                                             QStringLiteral("Incluir novo Procedimento e calcular 70%"));
    IncluirnovoProcedimentoecalcular80sobresonncia1 =
        entrada(Menu1, "IncluirnovoProcedimentoecalcular80sobresonncia1",
                QStringLiteral("Incluir novo Procedimento e calcular 80% sob Ressonância"));
    // The member is named by its percentage but the object name by a running number: 75 goes with
    // 1, 60 with 2 and 50 with 3.
    RecalcularCirurgiaMultiplas75 = entrada(Menu1, "RecalcularCirurgiaMultiplas1",
                                            QStringLiteral("Recalcular Cirurgia Multiplas, 2º e 3º procedimentos (75%)"));
    RecalcularCirurgiaMultiplas60 = entrada(Menu1, "RecalcularCirurgiaMultiplas2",
                                            QStringLiteral("Recalcular Cirurgia Multiplas 4º procedimentos (60%)"));
    RecalcularCirurgiaMultiplas50 = entrada(Menu1, "RecalcularCirurgiaMultiplas3",
                                            QStringLiteral("Recalcular Cirurgia Multiplas 5º procedimentos (50%)"));
    VldoFilme1 = entrada(Menu1, "VldoFilme1", QStringLiteral("Vl. do Filme / Incidência"));
    // Being checkable, the action has its tick turned by Qt before triggered is sent, which
    // VldoFilme1Click relies on.
    VldoFilme1->setCheckable(true);
    N1 = entrada(Menu1, "N1", QStringLiteral("Data de Entrega de Exames"));
    Calcular50somentesobreProcedimento1 = entrada(Menu3, "Calcular50somentesobreProcedimento1",
                                                  QStringLiteral("Calcular 50% somente sobre Procedimento"));
    Calcular70somentesobreProcedimento1 = entrada(Menu3, "Calcular70somentesobreProcedimento1",
                                                  QStringLiteral("Calcular 70% somente sobre Procedimento"));
    Calcular80paraRessonncia1 = entrada(Menu3, "Calcular80paraRessonncia1", QStringLiteral("Calcular 80% para Ressonância"));

    using P = Percentual;
    // The table copies the pointers, so it must come after the entries above are created.
    // N20Doppler1 and Calcular20Doppler1 are not created here and must exist before this method
    // runs.
    const std::tuple<QAction*, P, int> familia[] = {
        {N20Doppler1, P::Doppler20, 0},
        {Cacularosx40, P::Doppler40, 0},
        {Calcular100doDopplerColorido1, P::DopplerColorido100, 0},
        {Calcularos70doDopplereIncluirnovoProcedimento1, P::Novo70, 0},
        {IncluirnovoProcedimentoecalcular80sobresonncia1, P::Novo80Ressonancia, 0},
        {RecalcularCirurgiaMultiplas75, P::CirurgiaMultipla, 75},
        {RecalcularCirurgiaMultiplas60, P::CirurgiaMultipla, 60},
        {RecalcularCirurgiaMultiplas50, P::CirurgiaMultipla, 50},
        {Calcular20Doppler1, P::Inter20Doppler, 0},
        {Calcular50somentesobreProcedimento1, P::Inter50, 0},
        {Calcular70somentesobreProcedimento1, P::Inter70, 0},
        {Calcular80paraRessonncia1, P::Inter80Ressonancia, 0},
    };
    for (const auto& [acao, comando, tag] : familia) {
        // Plain copies, because a structured binding cannot be captured portably in a lambda and
        // the table is gone when the menu is used.
        const P c = comando;
        const int t = tag;
        ui::connect(acao, &QAction::triggered, this, [this, c, t] { AplicaPercentual(c, t); });
    }
    ui::connect(VldoFilme1, &QAction::triggered, this, [this] { VldoFilme1Click(); });
    ui::connect(N1, &QAction::triggered, this, [this] { N1Click(); });
}
