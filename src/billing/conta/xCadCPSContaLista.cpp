// The account commands of the attendance list panel: each walks the filtered list
// Dados.CPSPesquisa, loads every attendance that passes its filter into the record and
// acts on it: recalculation, totals, a new save of private attendances, code
// synchronisation, the operational cost (CO) and one procedure posted in every attendance.
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "billing/conta/xCadCPSConta.h"
#include "billing/conta/xControlesConta.h"
#include "billing/pricing/xPosicionaConvenio.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {
namespace WS_UNIDADE {

using controlesconta::botao;

// Applies account commands to the attendances listed in Dados->CPSPesquisa, working through the
// record's shared datasets, so a run changes which attendance and plan are current. criaLista
// builds the buttons and connects them; most commands give percorreLista a filter and an action,
// and it positions the plan, filters, loads the attendance and acts. BotaoCOpClick does its own
// walk and leaves the work to atualizaCO, which may add items through lancaItemCO.
// RegrasDesligadas suspends the item rules while codes and CO values are written. Walks start at
// the list's current row, except the posting of one procedure, which starts at the first.
QLineEdit* campo(QWidget* pai, const char* nome, const QString& rotulo)
{
    pai->layout()->addWidget(new QLabel(rotulo, pai));
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    pai->layout()->addWidget(e);
    return e;
}

// Reads the plan that is current in Dados->Convenio, so the plan must be positioned first;
// percorreLista does that before it calls a filter.
bool particular()
{
    return Dados->Convenio->field(QStringLiteral("PARTICULAR")).asString() == QLatin1String("S");
}

// The integer of a text, or the system's refusal.
int inteiro(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(texto.trimmed()));
    return n;
}

// The pricing rules of the procedure items off while a command writes its own values: the
// code's validator and the edit and post rules, put back on every way out. Inserting an
// item still runs its insert rules.
class RegrasDesligadas {
public:
    // Takes copies of the five handlers before replacing them. The references and the copies are
    // members, so the object must not outlive Dados->CPS2, and two of them must end in reverse
    // order of creation to put the right handlers back.
    RegrasDesligadas()
        : itens_(*Dados->CPS2), codigo_(itens_.field(QStringLiteral("CODIGOAMB"))), valida_(codigo_.onValidate),
          antesEditar_(itens_.beforeEdit), depoisEditar_(itens_.afterEdit), antesGravar_(itens_.beforePost),
          depoisGravar_(itens_.afterPost)
    {
        codigo_.onValidate = nullptr;
        itens_.beforeEdit = nullptr;
        itens_.afterEdit = nullptr;
        itens_.beforePost = nullptr;
        // The item still commits, as its own after-post handler did.
        itens_.afterPost = [](db::DataSet& d) { d.transaction()->commitWork(); };
    }
    ~RegrasDesligadas()
    {
        codigo_.onValidate = std::move(valida_);
        itens_.beforeEdit = std::move(antesEditar_);
        itens_.afterEdit = std::move(depoisEditar_);
        itens_.beforePost = std::move(antesGravar_);
        itens_.afterPost = std::move(depoisGravar_);
    }
    // A copy would restore the same handlers a second time from its own destructor, so copying is
    // ruled out.
    RegrasDesligadas(const RegrasDesligadas&) = delete;
    RegrasDesligadas& operator=(const RegrasDesligadas&) = delete;

private:
    db::DataSet& itens_;
    db::Field& codigo_;
    std::function<void(db::Field&)> valida_;
    db::DataSet::Event antesEditar_, depoisEditar_, antesGravar_, depoisGravar_;
};

// Opens the row for editing only from Browse; a row already being edited or inserted keeps its
// pending values.
void edita(db::DataSet& itens)
{
    if (itens.state() == db::State::Browse)
        itens.edit();
}

// The first row of a select, empty without one.
QVariantMap linha(const QString& sql, const QVariantMap& valores)
{
    db::DataSet& cps2 = *Dados->CPS2;
    // Runs on the items' own database and transaction, so the select also sees what this
    // transaction has written and not yet committed.
    db::Statement st(*cps2.database(), cps2.transaction());
    st.setSql(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        st.param(it.key()).setValue(it.value());
    st.execute();
    QVariantMap r;
    if (st.next()) {
        const auto& colunas = st.columns();
        // The result is keyed by column name, so callers must ask for the names as the select
        // returns them, such as A_NOME.
        for (int i = 0; i < int(colunas.size()); ++i)
            r.insert(colunas[i].name, st.value(i));
    }
    st.close();
    return r;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSConta::criaLista()
{
    namespace u = WS_UNIDADE;
    QWidget* lista = Cad.pnListaCPS;
    // The panel may come without a layout; one is created only then, because a widget keeps the
    // layout it already has.
    if (!lista->layout())
        lista->setLayout(new QVBoxLayout);
    auto* botoes = new QWidget(lista);
    botoes->setObjectName(QStringLiteral("PanelComandosLista"));
    botoes->setLayout(new QHBoxLayout);
    botoes->layout()->setContentsMargins(0, 0, 0, 0);
    lista->layout()->addWidget(botoes);
    SpeedButton22 = u::botao(botoes, "SpeedButton22", QStringLiteral("Recalcular valores do CPS do Filtro Ativo"));
    SpeedButton46 = u::botao(botoes, "SpeedButton46",
                             QStringLiteral("Recalcular valores do CPS somente em Relação ao Total da Conta"));
    SpeedButton6 = u::botao(botoes, "SpeedButton6", QStringLiteral("Enviar SMS"));
    SpeedButton25 = u::botao(botoes, "SpeedButton25", QStringLiteral("Confirmar CPS Part. Financ."));
    SpeedButton51 = u::botao(botoes, "SpeedButton51", QStringLiteral("Sincronizar Codigos"));
    BotaoCOp = u::botao(botoes, "BotaoCOp", QStringLiteral("Recalcular valores do CPS CO"));

    // The posting of one procedure in every listed attendance (hidden in the form's design).
    Panel18 = new QWidget(lista);
    Panel18->setObjectName(QStringLiteral("Panel18"));
    Panel18->setLayout(new QHBoxLayout);
    Panel18->layout()->setContentsMargins(0, 0, 0, 0);
    EdCodProc = u::campo(Panel18, "EdCodProc", QStringLiteral("Cód Proc."));
    Edit1 = u::campo(Panel18, "Edit1", QStringLiteral("Cod. Prof."));
    SpeedButton61 = u::botao(Panel18, "SpeedButton61", QStringLiteral("Processar"));
    lista->layout()->addWidget(Panel18);
    Panel18->hide();

    SpeedButton58 = new QPushButton(QStringLiteral("Transformar codificação para mudança de tabela de Procedimentos"),
                                    Cad.PanelTop);
    SpeedButton58->setObjectName(QStringLiteral("SpeedButton58"));
    SpeedButton58->setToolTip(SpeedButton58->text());
    // Without a layout in PanelTop the button is still created as its child and connected, but not
    // placed.
    if (Cad.PanelTop->layout())
        Cad.PanelTop->layout()->addWidget(SpeedButton58);
    SpeedButton58->hide();

    // SpeedButton60 belongs to the record and is only connected here, so it must exist before
    // criaLista runs.
    const std::pair<QPushButton*, void (TCad_CPSConta::*)()> botoesLista[] = {
        {SpeedButton22, &TCad_CPSConta::SpeedButton22Click}, {SpeedButton46, &TCad_CPSConta::SpeedButton46Click},
        {SpeedButton6, &TCad_CPSConta::SpeedButton6Click},   {SpeedButton25, &TCad_CPSConta::SpeedButton25Click},
        {SpeedButton51, &TCad_CPSConta::SpeedButton51Click}, {BotaoCOp, &TCad_CPSConta::BotaoCOpClick},
        {SpeedButton61, &TCad_CPSConta::SpeedButton61Click}, {SpeedButton58, &TCad_CPSConta::SpeedButton58Click},
        {Cad.SpeedButton60, &TCad_CPSConta::SpeedButton60Click},
    };
    for (const auto& [b, metodo] : botoesLista) {
        // Copied because a structured binding cannot be captured by a lambda in C++17.
        auto m = metodo;
        ui::connect(b, &QPushButton::clicked, this, [this, m] { (this->*m)(); });
    }
}

// Walks the list from the first row when doPrimeiro is true, otherwise from the current row to the
// end. The filter receives the list row, with its plan already positioned but its attendance not
// yet loaded; a null filter accepts every row. The action takes no row and works on the attendance
// just loaded. A closed list ends the walk at once, and an exception in the action stops it at
// that row.
void TCad_CPSConta::percorreLista(bool doPrimeiro, const std::function<bool(db::DataSet& linha)>& filtro,
                                  const std::function<void()>& acao)
{
    db::DataSet& lista = *Dados->CPSPesquisa;
    if (!lista.active())
        return;
    // Shown, the list panel makes the recalculation ask and tell nothing.
    struct Painel {
        QWidget* p;
        bool escondido;
        // Hides the panel again on every way out, an exception included, but only if it was hidden
        // before. isHidden is read ahead of show(), and it tells an explicit hide from a panel
        // that is merely inside a hidden parent.
        ~Painel()
        {
            if (escondido)
                p->hide();
        }
    } painel{Cad.pnListaCPS, Cad.pnListaCPS->isHidden()};
    Cad.pnListaCPS->show();
    if (doPrimeiro)
        lista.first();
    for (; !lista.eof(); lista.next()) {
        // Must come before the filter, since the filters read PARTICULAR from the current plan.
        conta::PosicionaConvenio(*Dados, lista.field(QStringLiteral("CONVENIO")).asInteger());
        if (filtro && !filtro(lista))
            continue;
        carregaAtendimento(lista.field(QStringLiteral("CODIGOCPS")).value());
        acao();
    }
}

// Plans marked PARTICULAR are left out of the mass recalculation.
bool TCad_CPSConta::FiltroRecalculo(bool particular)
{
    return !particular;
}

bool TCad_CPSConta::FiltroTotais(const QString& fatura, bool particular)
{
    // Compares text, so only exactly "0" passes: an empty FATURA or "00" is refused here, whatever
    // its integer value would be.
    return fatura == QLatin1String("0") && !particular;
}

// Private attendances pass while FATURA is 0; user 1 also passes those with an invoice. With
// FATURA 12, user 1 gets true and user 5 gets false; a plan that is not private gives false for
// both.
bool TCad_CPSConta::FiltroConfirmaParticular(bool particular, int fatura, int usuario)
{
    return particular && (fatura == 0 || usuario == 1);
}

void TCad_CPSConta::SpeedButton22Click()
{
    percorreLista(
        false, [](db::DataSet&) { return FiltroRecalculo(WS_UNIDADE::particular()); },
        [this] {
            // The filter looked only at the plan, so the invoice is tested here on the loaded
            // header: an attendance with FATURA 12 is loaded but not recalculated.
            if (Dados->CPS1->field(QStringLiteral("FATURA")).asInteger() == 0)
                SpeedButton30Click();
        });
    ui::Dialogs::information(QStringLiteral("Termino do Recalculo"));
}

void TCad_CPSConta::SpeedButton46Click()
{
    percorreLista(
        false,
        [](db::DataSet& linha) {
            return FiltroTotais(linha.field(QStringLiteral("FATURA")).asString(), WS_UNIDADE::particular());
        },
        [this] {
            db::DataSet& cps1 = *Dados->CPS1;
            {
                // The header's edit and save rules wait while the totals are written, and
                // come back on every path.
                struct Regras {
                    // The destructor puts both handlers back even if a recalculation throws, so
                    // later edits of the header get their rules again.
                    db::DataSet& d;
                    db::DataSet::Event edita, grava;
                    ~Regras()
                    {
                        d.beforeEdit = std::move(edita);
                        d.beforePost = std::move(grava);
                    }
                } regras{cps1, std::move(cps1.beforeEdit), std::move(cps1.beforePost)};
                // A handler that was moved from is not guaranteed to be empty, so both are cleared
                // explicitly.
                cps1.beforeEdit = nullptr;
                cps1.beforePost = nullptr;
                // Tests the loaded header again, since the filter judged the FATURA of the list
                // row. The two double-click handlers after it run whatever the result.
                if (cps1.field(QStringLiteral("FATURA")).asInteger() == 0)
                    SpeedButton30Click();
                Cad.DBEdit2DblClick();
                Cad.DBEdit5DblClick();
            }
            // Runs after the inner block has ended, with the header's edit and save rules already
            // back in place.
            Dados->CalculaTotalCPS();
        });
    ui::Dialogs::information(QStringLiteral("Termino do Recalculo"));
}

void TCad_CPSConta::SpeedButton6Click()
{
    // No filter: the totals are calculated for each attendance from the current row on, private or
    // invoiced ones included.
    percorreLista(false, nullptr, [] { Dados->CalculaTotalCPS(); });
    ui::Dialogs::information(QStringLiteral("Termino do Recalculo"));
}

void TCad_CPSConta::SpeedButton25Click()
{
    percorreLista(
        false,
        [](db::DataSet& linha) {
            return FiltroConfirmaParticular(WS_UNIDADE::particular(), linha.field(QStringLiteral("FATURA")).asInteger(),
                                            Dados->UsuarioLogado());
        },
        [this] {
            // Goes through the record's own edit and confirm buttons, so the save takes the same
            // path as one made by hand. The order matters: the confirmation needs the edit opened
            // first.
            Cad.Alterar->click();
            Cad.Confirmar->click();
        });
    ui::Dialogs::information(QStringLiteral("Termino da checagem"));
}

void TCad_CPSConta::SpeedButton51Click()
{
    namespace u = WS_UNIDADE;
    {
        // The inner block ends before the closing message, so the item rules are back while that
        // dialog waits for the user.
        u::RegrasDesligadas regras;
        percorreLista(false, nullptr, [] {
            db::DataSet& itens = *Dados->CPS2;
            if (!itens.active())
                itens.open();
            db::DataSet& conv = *Dados->Convenio;
            // A CBHPM table of 0 is none, as the item pricing reads it.
            const QVariant procedimentos = conv.field(QStringLiteral("TABCBHPM")).asInteger() == 0
                                               ? conv.field(QStringLiteral("TABHON")).value()
                                               : conv.field(QStringLiteral("TABCBHPM")).value();
            const QVariant taxas = conv.field(QStringLiteral("TABTAXA")).value();
            // Only items without a procedure name are completed; a name made of blanks counts as
            // none.
            for (itens.first(); !itens.eof(); itens.next()) {
                if (!itens.field(QStringLiteral("NOMEPROCEDIMENTO")).asString().trimmed().isEmpty())
                    continue;
                const QString sql = QStringLiteral("SELECT FIRST 1 CODIGOSERV, A_NOME FROM SERVICOS "
                                                   "WHERE A_CODAMB = :C AND TABELA = :T");
                const QVariant codigo = itens.field(QStringLiteral("CODIGOAMB")).value();
                // The code is looked up first in the procedures table and, if that gives no row,
                // in the fees table. With TABCBHPM 0, TABHON 3 and TABTAXA 9, table 3 is tried and
                // then table 9; an item found in neither stays as it was.
                QVariantMap servico = u::linha(sql, {{"C", codigo}, {"T", procedimentos}});
                if (servico.isEmpty())
                    servico = u::linha(sql, {{"C", codigo}, {"T", taxas}});
                if (servico.isEmpty())
                    continue;
                u::edita(itens);
                itens.field(QStringLiteral("NOMEPROCEDIMENTO")).setValue(servico.value(QStringLiteral("A_NOME")));
                itens.field(QStringLiteral("CODIGOSERV")).setValue(servico.value(QStringLiteral("CODIGOSERV")));
                // With the pricing rules off, this stores the name and service code without
                // repricing the item, and the temporary after-post handler commits it at once.
                itens.post();
            }
        });
    }
    ui::Dialogs::information(QStringLiteral("Termino da Sincronia de Codigos"));
}

void TCad_CPSConta::BotaoCOpClick()
{
    {
        // Covers the whole walk, so the values atualizaCO writes are stored as given; the block
        // restores the rules before the final message opens.
        WS_UNIDADE::RegrasDesligadas regras;
        db::DataSet& lista = *Dados->CPSPesquisa;
        if (lista.active()) {
            for (; !lista.eof(); lista.next()) {
                carregaAtendimento(lista.field(QStringLiteral("CODIGOCPS")).value());
                // This walk does not go through percorreLista, so the plan has to be positioned
                // here, before atualizaCO reads its currency and FROMCONVENIO.
                posicionaPlano();
                atualizaCO();
            }
        }
    }
    ui::Dialogs::information(QStringLiteral("Termino da Atualização do CO"));
}

// Refreshes the CO of the loaded attendance in one of three ways. A SUS attendance with CODIGOPLA
// 7 only has its blank presentations filled in. Another SUS attendance has its items of
// participation grade 6 and 1 revalued, and grade 1 items may gain a separate CO item. For other
// plans CO becomes the service's CO times the currency value on the item's date. It expects the
// item rules to be off and the plan positioned.
void TCad_CPSConta::atualizaCO()
{
    namespace u = WS_UNIDADE;
    db::DataSet& cps1 = *Dados->CPS1;
    db::DataSet& itens = *Dados->CPS2;
    db::DataSet& conv = *Dados->Convenio;
    const bool sus = conv.field(QStringLiteral("FROMCONVENIO")).asString().trimmed() == QLatin1String("10");
    const QVariant atendimento = cps1.field(QStringLiteral("CODIGOCPS")).value();
    if (sus && cps1.field(QStringLiteral("CODIGOPLA")).asInteger() == 7) {
        // Closed and reopened so that the loop works on freshly read items.
        itens.close();
        itens.open();
        const QVariant apresentacao =
            u::linha(QStringLiteral("SELECT FIRST 1 AIH_APRES FROM CPSSUSAIH WHERE CODIGOCPS = :C ORDER BY DATA1"),
                     {{"C", atendimento}})
                .value(QStringLiteral("AIH_APRES"));
        for (itens.first(); !itens.eof(); itens.next()) {
            // Keeps presentations already filled in, and changes nothing when the earliest
            // CPSSUSAIH row by DATA1 has none or there is no such row.
            if (apresentacao.isNull() || !itens.field(QStringLiteral("APRESENTACAO")).asString().trimmed().isEmpty())
                continue;
            u::edita(itens);
            itens.field(QStringLiteral("APRESENTACAO")).setValue(apresentacao);
            itens.post();
        }
        return;
    }
    if (!itens.active())
        itens.open();
    // MOEDACORX takes precedence, and MOETABRX serves only when it is null; a zero counts as a
    // value.
    const QVariant moeda = conv.field(QStringLiteral("MOEDACORX")).isNull() ? conv.field(QStringLiteral("MOETABRX")).value()
                                                                            : conv.field(QStringLiteral("MOEDACORX")).value();
    // Set by a grade 6 item and read by the grade 1 items visited after it, so the result depends
    // on the INDICE order of the walk. It is not reset between items, only with a new attendance.
    bool anestesista = false;
    // The callback can append a row to the same dataset through lancaItemCO, so the walk must cope
    // with the cursor moving.
    paraCadaItem(itens, QStringLiteral("INDICE"), [&] {
        const QVariantMap servico = u::linha(QStringLiteral("SELECT CH, CO FROM SERVICOS WHERE CODIGOSERV = :S"),
                                             {{"S", itens.field(QStringLiteral("CODIGOSERV")).value()}});
        if (servico.isEmpty())
            return;
        const util::Exact ch = db::values::toExact(servico.value(QStringLiteral("CH")));
        const util::Exact co = db::values::toExact(servico.value(QStringLiteral("CO")));
        // Takes a currency row whose period contains the item's date, with both ends included.
        const util::Exact valorMoeda = db::values::toExact(
            u::linha(QStringLiteral("SELECT FIRST 1 A_VALOR FROM MOEDASTAB WHERE MOEDAS = :M "
                                    "AND A_INICIO <= :D AND A_FIM >= :D"),
                     {{"M", moeda}, {"D", itens.field(QStringLiteral("DATA")).value()}})
                .value(QStringLiteral("A_VALOR")));
        // The product is made in exact numbers before it becomes money: a CO of 2 with a currency
        // value of 10.50 gives 21.00.
        const util::Currency valorCO = util::Currency::cents(co * valorMoeda);
        if (!sus) {
            // Writes only when the amount differs, which spares unchanged items an edit and a
            // commit.
            if (util::Exact(itens.field(QStringLiteral("CO")).asFloat()) != util::Exact(valorCO)) {
                u::edita(itens);
                itens.field(QStringLiteral("CO")).setAsFloat(valorCO.toDouble());
                itens.post();
            }
            return;
        }
        const QString grau = itens.field(QStringLiteral("GRAUPARTICIPACAO")).asString().trimmed();
        if (grau == QLatin1String("6")) {
            u::edita(itens);
            itens.field(QStringLiteral("CO")).setAsFloat(0);
            // Grade 6 receives 30% of the service's CH: a CH of 200.00 gives 60.00.
            itens.field(QStringLiteral("VALOR")).setAsFloat(util::Currency::cents(ch * 30 / 100).toDouble());
            itens.post();
            anestesista = true;
        } else if (grau == QLatin1String("1")) {
            u::edita(itens);
            itens.field(QStringLiteral("CO")).setAsFloat(0);
            // A CH of 200.00 gives 140.00 when a grade 6 item came before, otherwise the full
            // 200.00.
            itens.field(QStringLiteral("VALOR")).setAsFloat(util::Currency::cents(anestesista ? ch * 70 / 100 : ch).toDouble());
            itens.post();
            // Called after the post, because lancaItemCO copies its fields from the current item
            // and then appends. The CO passed is the service's own figure, not multiplied by the
            // currency value.
            lancaItemCO(util::Currency::cents(co));
        }
    });
}

// Adds the CO as an item of its own for the professional named in the PROFISSIONALPADRAO
// parameter, which must hold an integer. The current item must still be the surgeon's, since the
// service, group, code and currency come from it.
void TCad_CPSConta::lancaItemCO(util::Currency co)
{
    db::DataSet& itens = *Dados->CPS2;
    QString padrao;
    BuscaParametro(QStringLiteral("PROFISSIONALPADRAO"), padrao);
    const int profissional = WS_UNIDADE::inteiro(padrao);
    // These values are read before the append, which makes the new blank row current and puts the
    // source item out of reach.
    const QVariant servico = itens.field(QStringLiteral("CODIGOSERV")).value();
    const QVariant grupo = itens.field(QStringLiteral("GRUPOSUS")).value();
    const QVariant codigo = itens.field(QStringLiteral("CODIGOAMB")).value();
    // The pricing that would fill the currency is off: the new item takes the surgeon's.
    const QVariant moeda = itens.field(QStringLiteral("A_CODMOE")).value();
    // One CO item per surgeon's item: a second run finds it and adds none.
    const bool existe = !WS_UNIDADE::linha(QStringLiteral("SELECT FIRST 1 INDICE FROM CPS2 WHERE CODIGOCPS2 = :A "
                                                          "AND CODIGOSERV = :S AND A_MEDICOS = :M AND VALOR = :V"),
                                           {{"A", Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value()},
                                            {"S", servico},
                                            {"M", profissional},
                                            {"V", QVariant::fromValue(co)}})
                             .isEmpty();
    if (existe)
        return;
    itens.append();
    itens.field(QStringLiteral("CODIGOSERV")).setValue(servico);
    itens.field(QStringLiteral("GRUPOSUS")).setValue(grupo);
    itens.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
    itens.field(QStringLiteral("A_MEDICOS")).setAsInteger(profissional);
    itens.field(QStringLiteral("A_CODMOE")).setValue(moeda);
    itens.field(QStringLiteral("VALOR")).setAsFloat(co.toDouble());
    itens.post();
}

void TCad_CPSConta::SpeedButton61Click()
{
    const QString codigo = EdCodProc->text().trimmed();
    // Only the length is tested, after trimming; the characters themselves are not checked here.
    if (codigo.size() != 8 && codigo.size() != 10) {
        ui::Dialogs::error(QStringLiteral("O código deve ter 8 ou 10 dígitos"));
        throw db::Abort();
    }
    const int profissional = WS_UNIDADE::inteiro(Edit1->text());
    // The professional's code is converted before the question, so a bad one is refused before
    // anything is confirmed or posted.
    if (!ui::Dialogs::ask(QStringLiteral("Você tem certeza?")))
        throw db::Abort();
    // Starts at the first row and takes the whole list without a filter. The item rules stay on,
    // so the new items go through the usual validation and pricing.
    percorreLista(true, nullptr, [&] {
        db::DataSet& itens = *Dados->CPS2;
        if (!itens.active())
            itens.open();
        itens.append();
        if (codigo.size() == 10) {
            // Ten characters carry the group in front: "0401010012" becomes group "04" and code
            // "01010012". The group is set first, so it is already in the row when the code's
            // validator runs.
            itens.field(QStringLiteral("GRUPOSUS")).setValue(codigo.left(2));
            itens.field(QStringLiteral("CODIGOAMB")).setValue(codigo.mid(2));
        } else
            itens.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
        itens.field(QStringLiteral("A_MEDICOS")).setAsInteger(profissional);
        itens.post();
    });
    ui::Dialogs::information(QStringLiteral("Termino da Importação dos Procedimentos"));
}
