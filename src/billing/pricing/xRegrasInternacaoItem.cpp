// Life of an inpatient procedure or fee item: the guards of a conferred attendance and a
// sent account, the defaults and stamps, the field checks, and after a post the
// companion items its procedure calls for, the re-posting of a private-pay period whose
// total changed, and the return of the cursor to the item.
#include <QDate>
#include <QDateTime>

#include "billing/pricing/xControlesParados.h"
#include "billing/pricing/xRegrasInternacao.h"
#include "billing/pricing/xSemSeguirMestre.h"
#include "data/cadastros/xChecaDocumentos.h"
#include "data/xDados.h"
#include "data/xLancamentosPendentes.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// `qual` is read as Latin-1 while textoSemAuxiliar reads UTF-8, so it should stay plain ASCII: an
// accented letter from a UTF-8 source would come out as two wrong characters.
QString textoCadastroAuxiliar(const char* qual)
{
    const QString q = QString::fromLatin1(qual);
    return QStringLiteral("Existe algum erro de cadastramento no ") + q
           + QStringLiteral("\rNa tabela de honorário do convênio do paciente.\rVerifique no cadastro do ") + q
           + QStringLiteral(" em cadastro de procedimentos, os campos:\rCO,CH,Hon, Filme, N Aux para saber se estão "
                            "com valores nulos\rCaso afirmativo coloque os valores corretos, geralmente é zero");
}

const QString& textoCadastroInstrumentador()
{
    static const QString texto = QStringLiteral(
        "Existe algum erro de cadastramento do instrumentador\rNa tabela de honorário do convênio do paciente.\r"
        "Verifique no cadastro do instrumentador em cadastro de procedimentos, os campos:\rCO,CH,Hon, Filme, N Aux "
        "para saber se estão com valores nulos\rCaso afirmativo coloque os valores corretos, geralmente é zero");
    return texto;
}

// An item's post changes only its period's totals (the items' triggers keep them): after
// it the period's row reads again those, with the discount and end date that the
// re-posting of a closed private-pay period decides on, and not the whole row with the
// plan and treatment it joins. The dataset's own refresh text comes back afterwards.
class SoTotaisDoPeriodo {
public:
    // texto_ refers to the dataset's live refresh text and antes_ copies it before the body
    // replaces it. Members are initialised in declaration order, so texto_ must stay declared
    // before antes_.
    explicit SoTotaisDoPeriodo(db::DataSet& periodo) : texto_(periodo.refreshSql()), antes_(texto_.lines())
    {
        // The columns must include those that repostaPeriodoAlterado reads after the short
        // refresh, TOTAL and A_DATAFIM among them. A new condition there on another column needs
        // it added here.
        texto_.setText(QStringLiteral("SELECT A_VALOR, A_VALOR1, DESCONTO, TOTAL, A_DATAFIM FROM INTER2 "
                                      "WHERE INTER2NO = :OLD_INTER2NO"));
    }
    // Restoring in the destructor covers a refresh that throws; otherwise later refreshes of the
    // period would keep reading just these five columns.
    ~SoTotaisDoPeriodo() { texto_.setLines(antes_); }
    // A copy would put the text back a second time, perhaps over a newer one.
    SoTotaisDoPeriodo(const SoTotaisDoPeriodo&) = delete;
    SoTotaisDoPeriodo& operator=(const SoTotaisDoPeriodo&) = delete;

private:
    db::SqlText& texto_;
    const QStringList antes_;
};

QString textoSemAuxiliar(const char* linha)
{
    return QStringLiteral("Não Encontrado Codigo de Auxiliar para Convênio\r") + QString::fromUtf8(linha)
           + QStringLiteral(", Favor Cadastrar");
}

}  // namespace WS_UNIDADE
}  // namespace

// ---------------------------------------------------------------- guards

void TRegrasInternacao::Inter3BeforeInsert(db::DataSet&)
{
    // On a sent account only the master user may insert; the right over closed accounts does not
    // extend to new items.
    guardaEnviado(usuarioMestre());
}

void TRegrasInternacao::Inter3BeforeEdit(db::DataSet&)
{
    // Editing is wider than inserting or deleting: holders of the closed accounts right pass too.
    guardaEnviado(usuarioMestre() || direitoContasFechadas());
}

void TRegrasInternacao::Inter3BeforeDelete(db::DataSet& ds)
{
    // The loaded account is checked first, without locks, then a pending period is saved, and the
    // stored account is locked last. The locks thus cover little more than the delete itself,
    // until Inter3AfterDelete commits.
    guardaEnviado(usuarioMestre());
    postaPeriodoPendente();
    guardaEnviadoGravado(ds, usuarioMestre());
    // The key is taken while the row still exists; Inter3AfterDelete needs it to place the cursor.
    chaveEditada_ = ds.field(QStringLiteral("INTER3NO")).value();
}

// ---------------------------------------------------------------- defaults and stamps

void TRegrasInternacao::Inter3AfterInsert(db::DataSet& ds)
{
    // The period is saved before its treatment, date and time are copied into the item below.
    postaPeriodoPendente();
    // A companion keeps the rows already read for its procedure; an item begun by the user must
    // not inherit those of the previous one.
    if (!criandoCompanheiros_)
        linhasDoItem_.esquece();
    // This runs for companions too, which is why Inter3AfterPost copies the key into a local
    // before creating them.
    chaveEditada_.clear();
    // A new item has no earlier quantity, value or film; for an existing one Inter3AfterEdit loads
    // these from the row.
    d.w_QuantAnt1 = 0;
    d.x_QuantAnt1 = 1;
    d.w_ValorAnt1 = 0;
    d.w_FilmeAnt1 = 0;
    db::DataSet& periodo = *d.Inter2;
    ds.field(QStringLiteral("CODIGOINT")).setValue(d.CPS1->field(QStringLiteral("CODIGOCPS")).value());
    ds.field(QStringLiteral("TRATAMENTO")).setValue(periodo.field(QStringLiteral("TRATAMENTO")).value());
    // Date and time start as the period's own; criaCompanheiro then overwrites them with those of
    // the procedure.
    ds.field(QStringLiteral("A_DATA")).setValue(periodo.field(QStringLiteral("A_DATA")).value());
    ds.field(QStringLiteral("A_HORA")).setValue(periodo.field(QStringLiteral("A_HORA")).value());
    ds.field(QStringLiteral("CODIGO")).setAsInteger(d.UsuarioLogado());
    ds.field(QStringLiteral("A_FILME")).setAsFloat(0);
    ds.field(QStringLiteral("CUSTO")).setAsFloat(0);
    ds.field(QStringLiteral("QUANTIDADE")).setAsInteger(1);
    ds.field(QStringLiteral("VALOR")).setAsFloat(0);
    ds.field(QStringLiteral("A_CODMOE")).setAsInteger(0);
    ds.field(QStringLiteral("DHE")).setAsString(QStringLiteral("N"));
    ds.field(QStringLiteral("COBRAR")).setAsString(QStringLiteral("S"));
    ds.field(QStringLiteral("GLOSA")).setAsFloat(0);
    ds.field(QStringLiteral("PORTE")).setAsString(QStringLiteral(" "));
    d.CarimbaInclusao(ds, TDados::Geracao::Antiga);
    const QString unidade = unidadeNegocioPadrao();
    if (!unidade.isEmpty())
        ds.field(QStringLiteral("UNIDADENEGOCIO")).setAsString(unidade);
}

void TRegrasInternacao::Inter3AfterEdit(db::DataSet& ds)
{
    postaPeriodoPendente();
    // The rows may have changed since they were last read, so an edit starts by reading them
    // afresh.
    linhasDoItem_.esquece();
    const int quantidade = ds.field(QStringLiteral("QUANTIDADE")).asInteger();
    d.w_QuantAnt1 = quantidade;
    d.w_ValorAnt1 = ds.field(QStringLiteral("VALOR")).asFloat();
    // The film is kept per unit: 1.5 for a quantity of 3 is remembered as 0.5. A quantity below 1
    // gives zero instead of a division by zero.
    d.w_FilmeAnt1 = quantidade < 1 ? util::Exact() : util::Exact(ds.field(QStringLiteral("A_FILME")).asFloat()) / quantidade;
    // The item is found by this key after the post, when the companions have moved the cursor.
    chaveEditada_ = ds.field(QStringLiteral("INTER3NO")).value();
    d.CarimbaAlteracao(ds, TDados::Geracao::Antiga);
}

// ---------------------------------------------------------------- post

void TRegrasInternacao::Inter3BeforePost(db::DataSet& ds)
{
    const util::Exact valor = ds.field(QStringLiteral("VALOR")).asFloat();
    // A zero value is refused without a message, and before any lock is taken. criaCompanheiro
    // tests its own value earlier in order to tell the user.
    if (valor.isZero())
        recusa();
    // The permissions repeat those of Inter3BeforeInsert and Inter3BeforeEdit, this time against
    // the stored account, which may have been sent since the edit began.
    guardaEnviadoGravado(ds, ds.state() == db::State::Insert ? usuarioMestre()
                                                              : usuarioMestre() || direitoContasFechadas());
    TLancamentosPendentes& p = LancamentosPendentes;
    if (ds.state() == db::State::Insert) {
        // After the post the dataset's state no longer tells an insert from an edit, so
        // Inter3AfterPost reads it from here.
        d.rw_State = 1;
        // Companions also pass here, but they were given this same DHE, so the value does not
        // change while they are created.
        p.DHEOrigem = ds.field(QStringLiteral("DHE")).asString();
        // A companion notes none of its own: the procedure that called for it did.
        if (!criandoCompanheiros_) {
            const QString codigo = ds.field(QStringLiteral("CODIGOAMB")).asString();
            const TLinha& s = servicoItem_;
            const int auxiliares = s.inteiro("A_AUXILIO");
            // Notes one companion with its share of the item's value and the code it comes from.
            // With a VALOR of 400.00 and 30 percent, the share is 120.00.
            const auto anota = [&](short& pendente, util::Exact& valorPendente, int percentual) {
                pendente = 1;
                valorPendente = valor * percentual / 100;
                p.CodigoOrigem = codigo;
            };
            if (auxiliares == 1)
                anota(p.Aux1Pendente, p.ValorAux1, 30);
            else if (auxiliares == 2)
                anota(p.Aux2Pendente, p.ValorAux2, 20);
            else if (auxiliares == 3)
                anota(p.Aux3Pendente, p.ValorAux3, 20);
            // This is independent of the auxiliaries: an A_PORTE of 4 notes 10 percent, 40.00 on
            // an item of 400.00, while 3 notes nothing.
            if (s.numero("A_PORTE") > 3)
                anota(p.InstrumentadorPendente, p.ValorInstrumentador, 10);
            const QString anest = s.texto("ANEST");
            // The comparison is between texts, so an empty ANEST and "0" are both left out. A text
            // that is not a number passes it but converts to 0, and criaCompanheiros creates
            // nothing for 0.
            if (anest > QLatin1String("0")) {
                p.PortePendente = short(anest.toInt());
                p.ValorPorte = valor * 10 / 100;
                p.CodigoOrigem = codigo;
            }
        }
    } else {
        // An edit notes nothing here, yet companions already noted when it is posted are still
        // created by Inter3AfterPost.
        d.rw_State = 0;
    }
    // Convenio must stand on the period's plan before glosaParticular looks at it. When that
    // holds, an item of 200.00 is posted with a GLOSA of 200.00.
    posicionaConvenioDoPeriodo();
    if (glosaParticular())
        ds.field(QStringLiteral("GLOSA")).setAsFloat(ds.field(QStringLiteral("VALOR")).asFloat());
}

void TRegrasInternacao::Inter3AfterPost(db::DataSet& ds)
{
    // Everything needed later is copied now: the companions reuse this dataset and change its
    // current row, d.rw_State and chaveEditada_.
    const QDate data = ds.field(QStringLiteral("A_DATA")).asDate();
    const QVariant hora = ds.field(QStringLiteral("A_HORA")).value();
    const int medico = ds.field(QStringLiteral("A_MEDICOS")).asInteger();
    const bool insercao = d.rw_State == 1;
    const QVariant chave = insercao ? ds.field(QStringLiteral("INTER3NO")).value() : chaveEditada_;
    const int linha = ds.recNo();
    // The commit makes the item permanent and ends the locks taken in Inter3BeforePost. Each
    // companion is committed here in its turn, so one that fails undoes neither the item nor the
    // companions before it.
    if (db::Transaction* tr = d.conexoes().TransFatura)
        tr->commitWork();
    // Companions are posted through this same handler; without the return, each would start the
    // creation again from inside the loop.
    if (criandoCompanheiros_)
        return;   // the loop that posts the companions goes on with the next one

    // The period's row has not been read again yet, so this is still the total loaded before the
    // item was posted.
    const util::Currency totalAntes = util::Currency::cents(d.Inter2->field(QStringLiteral("TOTAL")).asFloat());
    {
        conta::ControlesParados parados(ds);
        criandoCompanheiros_ = true;
        linhasDoItem_.empresta(true);
        // This has to run on both ways out. If criandoCompanheiros_ stayed true, the next item
        // typed by the user would be taken for a companion: it would note none and skip all that
        // follows the commit.
        const auto fim = [this] {
            criandoCompanheiros_ = false;
            unidadeDosCompanheiros_.reset();
            linhasDoItem_.empresta(false);
            linhasDoItem_.esquece();
        };
        try {
            criaCompanheiros(data, hora, medico);
        } catch (...) {
            fim();
            throw;
        }
        fim();
    }
    // Coming after the companions, one re-posting of the period covers the item and everything
    // added with it.
    repostaPeriodoAlterado(totalAntes);
    // The cursor is restored last, once nothing else here will move it.
    voltaAoItem(ds, chave, linha);
}

// The pending companions, in their fixed order; each one that cannot be made says why
// and the others are still tried.
void TRegrasInternacao::criaCompanheiros(const QDate& data, const QVariant& hora, int medico)
{
    TLancamentosPendentes& p = LancamentosPendentes;
    const auto auxiliar = [&](short& pendente, util::Exact valor, const char* codigo, const char* linha,
                              const QString& cadastro, bool inativoSilencia) {
        if (pendente != 1)
            return;
        // The mark is cleared before the attempt, so a companion that fails is not tried again by
        // a later post. The snapshot that criaCompanheiro restores is taken after this and cannot
        // bring the mark back.
        pendente = 0;
        criaCompanheiro(QString::fromLatin1(codigo), inativoSilencia, WS_UNIDADE::textoSemAuxiliar(linha), cadastro, valor,
                        false, data, hora, medico);
    };
    auxiliar(p.Aux1Pendente, p.ValorAux1, "17120012", "17.12.001-2 - Primeiro Auxiliar",
             WS_UNIDADE::textoCadastroAuxiliar("primeiro auxiliar"), false);
    auxiliar(p.Aux2Pendente, p.ValorAux2, "17120020", "17.12.002-0 - Segundo Auxiliar",
             WS_UNIDADE::textoCadastroAuxiliar("segundo auxiliar"), false);
    auxiliar(p.Aux3Pendente, p.ValorAux3, "17120030", "17.12.003-0 - Terceiro Auxiliar",
             WS_UNIDADE::textoCadastroAuxiliar("terceiro auxiliar"), false);
    // Here an inactive catalogue row just skips the companion in silence; for the auxiliaries
    // above it does not stop the creation at this point.
    auxiliar(p.InstrumentadorPendente, p.ValorInstrumentador, "17120039", "17.12.003-9 - Instrumentador",
             WS_UNIDADE::textoCadastroInstrumentador(), true);
    if (p.PortePendente > 0) {
        // The number is turned into text before the mark is zeroed, because both the code and the
        // message need it: a porte of 3 gives code 17120043.
        const QString porte = QString::number(p.PortePendente);
        p.PortePendente = 0;
        // The 0 is not a price: with `valorProprio` true the fee keeps the value its own pricing
        // gives.
        criaCompanheiro(QStringLiteral("1712004") + porte, true,
                        QStringLiteral("Não foi encontrado o Codigo da Taxa de Porte\rFavor Cadastrar Codigo 17.12.004-")
                            + porte + QStringLiteral(" para o Convênio"),
                        WS_UNIDADE::textoCadastroInstrumentador(), 0, true, data, hora, medico);
    }
}

// One companion item, appended to the period through the item rules and posted. Its
// code is priced like any other; the auxiliaries then take the share noted for them, a
// size fee keeps its own price. A zero value is not posted.
bool TRegrasInternacao::criaCompanheiro(const QString& codigo, bool inativoSilencia, const QString& semLinha,
                                        const QString& cadastroErrado, util::Exact valor, bool valorProprio,
                                        const QDate& data, const QVariant& hora, int medico)
{
    const int tabela = tabelaHonorario();
    // No row is filtered out by ATIVO, so that an inactive code can be told from one that is not
    // registered: the first may be skipped in silence, the second brings a warning.
    const TLinha s = servicoDaTabela(tabela, codigo, FiltroAtivo::Nenhum);
    if (inativoSilencia && s.existe() && s.texto("ATIVO") == QLatin1String("N"))
        return false;
    if (!s.existe()) {
        ui::Dialogs::warning(semLinha);
        return false;
    }
    // These columns may be zero but not null; the first null one stops the companion with the
    // registration message.
    for (const char* coluna : {"INCIDENCIA", "A_FILME", "A_PORTE", "CO", "CH", "A_AUXILIO"})
        if (s.vazio(coluna)) {
            ui::Dialogs::warning(cadastroErrado);
            return false;
        }

    db::DataSet& item = *d.Inter3;
    const QString origem = LancamentosPendentes.CodigoOrigem;
    servicoDoCompanheiro_ = ServicoDoCompanheiro{tabela, codigo, s};
    // The destructor drops the lent row on every way out, exceptions included, so it is not left
    // behind for a code the user types later.
    const struct Esquece {
        std::optional<ServicoDoCompanheiro>& lido;
        ~Esquece() { lido.reset(); }
    } esquece{servicoDoCompanheiro_};
    item.append();
    try {
        // Setting CODIGOAMB runs the full pricing, which can note companions for the companion's
        // own code. The snapshot put back after it keeps the marks and shares of the procedure
        // that are still to be handled.
        const TLancamentosPendentes anotados = LancamentosPendentes;
        item.field(QStringLiteral("CODIGOINT")).setValue(d.CPS1->field(QStringLiteral("CODIGOCPS")).value());
        item.field(QStringLiteral("TRATAMENTO")).setValue(d.Inter2->field(QStringLiteral("TRATAMENTO")).value());
        item.field(QStringLiteral("A_DATA")).setAsDate(data);
        item.field(QStringLiteral("A_HORA")).setValue(hora);
        item.field(QStringLiteral("CODIGOSERV")).setValue(s.valor("CODIGOSERV"));
        // This assignment prices the companion, using the row lent in servicoDoCompanheiro_.
        item.field(QStringLiteral("CODIGOAMB")).setAsString(codigo);
        LancamentosPendentes = anotados;
        item.field(QStringLiteral("CODIGOAMB1")).setAsString(origem);
        item.field(QStringLiteral("A_MEDICOS")).setAsInteger(medico);
        item.field(QStringLiteral("QUANTIDADE")).setAsInteger(1);
        item.field(QStringLiteral("A_CODMOE")).setAsInteger(1);
        // The value is settled after the code and the quantity are set, since both have pricing
        // handlers. An auxiliary noted with 120.00 gets 120.00 whatever its code was priced at.
        const util::Currency proprio = util::Currency::cents(valorProprio ? util::Exact(item.field(QStringLiteral("VALOR")).asFloat()) : valor);
        item.field(QStringLiteral("A_QUANTIDADE")).setAsFloat(proprio.toDouble());
        item.field(QStringLiteral("VALOR")).setAsFloat(proprio.toDouble());
        item.field(QStringLiteral("DHE")).setValue(LancamentosPendentes.DHEOrigem);
        if (proprio.isZero()) {
            // Cancelling calls Inter3AfterCancel, which keeps the remaining notes because
            // criandoCompanheiros_ is true.
            item.cancel();
            ui::Dialogs::warning(QStringLiteral("Item ") + codigo + QStringLiteral(" com valor zero não foi lançado"));
            return false;
        }
        item.post();
    } catch (const db::Abort&) {
        // The companion's own pricing or guard refused it after its message.
        if (item.state() == db::State::Insert)
            item.cancel();
        return false;
    } catch (...) {
        // Other errors also discard the unfinished row, but they go on to Inter3AfterPost and end
        // the whole series of companions.
        if (item.state() == db::State::Insert)
            item.cancel();
        throw;
    }
    return true;
}

// A closed private-pay period whose total changed is posted again, so that its
// receivable follows the account.
void TRegrasInternacao::repostaPeriodoAlterado(util::Currency totalAntes)
{
    db::DataSet& periodo = *d.Inter2;
    if (!periodo.active() || periodo.isEmpty())
        return;
    const QVariant chave = periodo.field(QStringLiteral("INTER2NO")).value();
    const auto releLinha = [&](bool soTotais) {
        // The items stand as they were posted: only the period's row is read again.
        conta::SemSeguirMestre itens(*d.Inter3);
        conta::SemSeguirMestre matMed(*d.Inter32);
        conta::SemSeguirMestre paciente(*d.Paciente);
        if (!soTotais) {
            periodo.refreshRow();
            return;
        }
        // Declared inside the lambda, the short query lasts for this one refresh, and the later
        // full reading finds the dataset's own text again.
        const WS_UNIDADE::SoTotaisDoPeriodo totais(periodo);
        periodo.refreshRow();
    };
    releLinha(true);
    // If the refresh left another row current, or none, the period is looked up again by its key.
    if (periodo.isEmpty() || periodo.field(QStringLiteral("INTER2NO")).value() != chave)
        periodo.locate(QStringLiteral("INTER2NO"), chave);
    const util::Currency total = util::Currency::cents(periodo.field(QStringLiteral("TOTAL")).asFloat());
    // The plan is positioned before PARTICULAR is read in the condition below.
    posicionaConvenioDoPeriodo();
    // With the flags set and an end date filled, a total going from 1000.00 to 1120.00 posts the
    // period again. An unchanged total does not, and neither does one that falls to 0.00.
    if (total != totalAntes
        && d.Empresas->field(QStringLiteral("EXPCPSPARTICULAR")).asString() == QLatin1String("S")
        && total >= util::Currency::parse(QStringLiteral("0.01")) && DataPreenchida(periodo.field(QStringLiteral("A_DATAFIM")))
        && d.Convenio->field(QStringLiteral("PARTICULAR")).asString() == QLatin1String("S")) {
        // The period is written again from the whole of its row as it now stands.
        releLinha(false);
        // No field is changed between the two calls: the purpose is to run the period's own edit
        // and post handlers.
        periodo.edit();
        periodo.post();
    }
}

// Companions are appended after the item, so the item usually stands where it was.
void TRegrasInternacao::voltaAoItem(db::DataSet& ds, const QVariant& chave, int linha)
{
    if (!ds.active())
        ds.open();
    // Without a key there is nothing to search for, so the last item becomes current.
    if (chave.isNull()) {
        ds.last();
        return;
    }
    // The remembered row number is a shortcut that avoids a search. Its key is still compared,
    // because another item may stand there now; the default of 0 skips the shortcut.
    if (linha > 0 && linha <= ds.recordCount()) {
        ds.setRecNo(linha);
        if (ds.field(QStringLiteral("INTER3NO")).value() == chave)
            return;
    }
    // An item that cannot be found leaves the cursor on the last one.
    if (!ds.locate(QStringLiteral("INTER3NO"), chave))
        ds.last();
}

// ---------------------------------------------------------------- delete and cancel

void TRegrasInternacao::Inter3AfterDelete(db::DataSet& ds)
{
    // The commit settles the delete and releases the locks that Inter3BeforeDelete took.
    if (db::Transaction* tr = d.conexoes().TransFatura)
        tr->commitWork();
    // The period has not been read again since the delete, so its TOTAL still includes the removed
    // item and serves as the value before the change.
    repostaPeriodoAlterado(util::Currency::cents(d.Inter2->field(QStringLiteral("TOTAL")).asFloat()));
    voltaAposExclusao(ds, chaveEditada_);
}

// After a delete the cursor stands on the item that followed the deleted one.
void TRegrasInternacao::voltaAposExclusao(db::DataSet& ds, const QVariant& removida)
{
    if (!ds.active())
        ds.open();
    if (removida.isNull())
        return;
    conta::ControlesParados parados(ds);
    const int removido = removida.toInt();
    // The scan stops at the first key not below the removed one, which relies on the items being
    // in ascending key order. With 10, 12 and 15, deleting 12 stops at 15, and deleting 15 finds
    // none and ends on 12.
    for (ds.first(); !ds.eof(); ds.next())
        if (ds.field(QStringLiteral("INTER3NO")).asInteger() >= removido)
            return;
    ds.last();
}

// Companions noted for an item that is not posted never land on another item.
void TRegrasInternacao::Inter3AfterCancel(db::DataSet&)
{
    // A companion cancelled for a zero value or a refusal must not erase the notes of those still
    // to be created.
    if (!criandoCompanheiros_)
        LimpaLancamentosPendentes();
}

// ---------------------------------------------------------------- field checks

void TRegrasInternacao::verificaDataItem(const QDate& data)
{
    db::DataSet& cps1 = *d.CPS1;
    // The limits apply to attendances of kind 3; a missing or invalid date passes here unchecked.
    if (tipoAtendimento() != 3 || !data.isValid())
        return;
    if (data < cps1.field(QStringLiteral("A_DATAFAT")).asDate()) {
        ui::Dialogs::warning(QStringLiteral("Data < que a data do Atendimento!"));
        recusa();
    }
    const db::Field& saida = cps1.field(QStringLiteral("DATASAIDA"));
    // The comparison is strict, so an item dated on the day of discharge is accepted and one from
    // the next day is refused. Holders of the closed accounts right are exempt from this limit,
    // but not from the one above.
    if (DataPreenchida(saida) && !direitoContasFechadas() && data > saida.asDate()) {
        ui::Dialogs::warning(
            QStringLiteral("Não é Permitido o Lançamento no periodo\rcompreendido após a saida do Paciente"));
        recusa();
    }
}

void TRegrasInternacao::Inter3A_DATAValidate(db::Field& f)
{
    verificaDataItem(f.asDate());
}

void TRegrasInternacao::Inter3A_HORAValidate(db::Field&)
{
    // The time itself is not compared with anything: changing it checks the item's current date
    // once more.
    verificaDataItem(d.Inter3->field(QStringLiteral("A_DATA")).asDate());
}

void TRegrasInternacao::Inter3A_MEDICOSValidate(db::Field& f)
{
    // Clearing the professional is allowed and leaves A_NOME1 as it is.
    if (f.isNull())
        return;
    verificaProfissional(*d.Inter3, f.value(), QStringLiteral("A_NOME1"),
                         QStringLiteral("Profissional encontra-se Inativo\rnão posso incluir procedimento no internamento"),
                         QStringLiteral("Profissional  nº "));
}

void TRegrasInternacao::Inter3CODESPValidate(db::Field& f)
{
    const QString especialidade = f.asString().trimmed();
    if (especialidade.isEmpty())
        return;
    // Both sides are trimmed, so padding in the stored code or in the typed one does not prevent a
    // match.
    if (!sql_.linha(QStringLiteral("SELECT FIRST 1 1 AS X FROM ESPECIALIDADE WHERE TRIM(CODESP) = :C"),
                    {{"C", especialidade}})
             .existe()) {
        ui::Dialogs::error(QStringLiteral("Especialidade não Cadastrada"));
        recusa();
    }
}

void TRegrasInternacao::Inter3COBRARValidate(db::Field& f)
{
    const QString cobrar = f.asString();
    // Lower case letters and an empty value are refused too; a new item starts with "S" from
    // Inter3AfterInsert.
    if (cobrar != QLatin1String("S") && cobrar != QLatin1String("N")) {
        ui::Dialogs::error(QStringLiteral("Valores Possiveis: Apenas S-SIM ou N-Não"));
        recusa();
    }
}
