// Material and medicine items of an inpatient account: the price for the period's plan,
// the question before a product is posted twice, the plan's charge restrictions by
// sector of the stay, and the guards, defaults, totals and cursor of the items.
#include <QDateTime>

#include "billing/pricing/xRegrasInternacao.h"
#include "core/xParametros.h"
#include "core/xPrecoMatMed.h"
#include "data/cadastros/xChecaDocumentos.h"
#include "data/xDados.h"
#include "data/xFontePrecoMatMedDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Intensive care: the account pages write "+", the bed desks "3".
bool ehUTI(const QString& guia)
{
    return guia == QLatin1String("3") || guia == QLatin1String("+");
}

}  // namespace WS_UNIDADE
}  // namespace

// Checks run before any field of the item is written, so a refused product leaves price, name and
// COBRAR as they were. No return follows the calls to recusa(), so the code relies on it to leave
// the method.
void TRegrasInternacao::Inter32CODIGOMMValidate(db::Field& f)
{
    db::DataSet& item = *d.Inter32;
    const int codigo = f.asInteger();
    const TLinha produto = sql_.linha(QStringLiteral("SELECT CODIGOMM, A_NOME, A_CODAMB FROM MATMED WHERE CODIGOMM = :C"),
                                      {{"C", codigo}});
    if (!produto.existe()) {
        ui::Dialogs::warning(QStringLiteral("Item de Mat/Med. não Cadastrado!"));
        recusa();
    }
    if (produto.texto("A_CODAMB") == QLatin1String("99999999")) {
        ui::Dialogs::warning(QStringLiteral("Item de Mat/Med. não deve ser cobrando!"));
        recusa();
    }
    d.MudaMatMed(codigo);

    // The price source is built on d, so the plan is placed on the period's own before the price
    // is asked. In the other order the product could be priced for whichever plan was current.
    posicionaConvenioDoPeriodo();
    const QDate data = item.field(QStringLiteral("A_DATA")).asDate();
    TFontePrecoMatMedDados fonte(d);
    const util::Currency preco = PrecoMatMedConvenio(fonte, codigo, data);
    // A zero price stops the item here, so a product without a price for the plan and date cannot
    // enter the account as a free one.
    if (preco.isZero()) {
        ui::Dialogs::warning(QStringLiteral("Item de Mat/Med. sem Preço!"));
        recusa();
    }

    db::DataSet& periodo = *d.Inter2;
    // Asked for new items alone: an item being edited is already stored, and the query would find
    // that very row. The search covers the same admission and treatment, so the same product in
    // another period raises no question.
    if (item.state() == db::State::Insert) {
        const bool repetido =
            sql_.linha(QStringLiteral("SELECT FIRST 1 1 AS X FROM INTER32 WHERE CODIGOINT = :I AND TRATAMENTO = :T "
                                      "AND CODIGOMM = :C"),
                       {{"I", periodo.field(QStringLiteral("CODIGOINT")).value()},
                        {"T", periodo.field(QStringLiteral("TRATAMENTO")).value()},
                        {"C", codigo}})
                .existe();
        if (repetido && !ui::Dialogs::ask(QStringLiteral("O item já Existe na Conta. Lançar Novamente?"))) {
            // The code has to be noted before the cancel, because Inter32AfterCancel reads
            // w_TemItem to move the cursor to the row already in the account and then clears it.
            d.w_TemItem = codigo;
            item.cancel();
            recusa();
        }
    }

    // The unit price is cut to cents here because Inter32BeforePost multiplies it by the quantity
    // without rounding the product: 12.346 becomes 12.35, and three units make 37.05 rather than
    // 37.04.
    item.field(QStringLiteral("VALOR")).setAsFloat(preco.roundedToCents().toDouble());
    QString brasindice;
    BrasindiceMatMed(*d.conexoes().Fatura, codigo, brasindice, data);
    item.field(QStringLiteral("BRASINDICE")).setAsString(brasindice);
    // A quantity already entered survives a change of product; 0 is replaced by 1.
    if (item.field(QStringLiteral("QUANTIDADE")).asInteger() == 0)
        item.field(QStringLiteral("QUANTIDADE")).setAsInteger(1);
    item.field(QStringLiteral("A_CODAMB")).setValue(produto.valor("A_CODAMB"));
    item.field(QStringLiteral("A_NOME")).setValue(produto.valor("A_NOME"));

    const TLinha restricao = sql_.linha(
        QStringLiteral("SELECT INTER, CCIRURG, APART, ENFER, UTI, OBSERVACAO FROM MATMEDCONVREST "
                       "WHERE CODIGOMM = :C AND CONVENIO = :CONV"),
        {{"C", codigo}, {"CONV", periodo.field(QStringLiteral("CONVENIO")).asInteger()}});
    // Without a restriction row for this product and plan, COBRAR keeps its value, which is "S" on
    // an item fresh from Inter32AfterInsert.
    if (!restricao.existe())
        return;
    const QString guia = periodo.field(QStringLiteral("TIPOGUIA")).asString();
    // Pairs each restriction column with whether it applies to this stay; INTER applies to all of
    // them. The order is the priority, as the loop stops at the first applicable column holding a
    // known letter. With FATURA "5", TIPOGUIA "2", CCIRURG "M" and APART "N", the "M" warns and
    // ends the search, so APART is not read and COBRAR stays.
    const struct {
        const char* coluna;
        bool setor;
    } colunas[] = {
        {"INTER", true},
        {"CCIRURG", periodo.field(QStringLiteral("FATURA")).asString() == QLatin1String("5")},
        {"APART", guia == QLatin1String("2")},
        {"ENFER", guia == QLatin1String("1")},
        {"UTI", WS_UNIDADE::ehUTI(guia) || restricao.texto("UTI") == QLatin1String("S")},
    };
    const QString cabecalho = QStringLiteral("Produto:") + QString::number(codigo) + QStringLiteral("\r");
    const QString observacao = QStringLiteral("\r") + restricao.texto("OBSERVACAO");
    for (const auto& c : colunas) {
        if (!c.setor)
            continue;
        const QString regra = restricao.texto(c.coluna);
        // "N" and "S" have the same effect here: the item stays in the account but is marked as
        // not charged. A letter outside N, S, M and X lets the loop go on to the next column.
        if (regra == QLatin1String("N") || regra == QLatin1String("S")) {
            ui::Dialogs::warning(cabecalho + QStringLiteral("Item de Mat/Med. não deve ser cobrado para o Convênio!")
                                 + observacao);
            item.field(QStringLiteral("COBRAR")).setAsString(QStringLiteral("N"));
            return;
        }
        if (regra == QLatin1String("M") || regra == QLatin1String("X")) {
            ui::Dialogs::warning(cabecalho + QStringLiteral("Item de Mat/Med. com restrição para o Convênio!")
                                 + observacao);
            // "M" ends with the warning and leaves COBRAR alone. "X" also changes it: to "N" when
            // the parameter is "S", otherwise to "B".
            if (regra == QLatin1String("X"))
                item.field(QStringLiteral("COBRAR"))
                    .setAsString(ValorParametro("MatmedPacoteComoCobrarN") == QLatin1String("S") ? QStringLiteral("N")
                                                                                            : QStringLiteral("B"));
            return;
        }
    }
}

void TRegrasInternacao::Inter32A_DATAValidate(db::Field&)
{
    // The decision rests on the period's A_ENVIO and the user's right to closed accounts, not on
    // the date just typed.
    if (DataPreenchida(d.Inter2->field(QStringLiteral("A_ENVIO"))) && !direitoContasFechadas()) {
        ui::Dialogs::warning(
            QStringLiteral("Não é Permitido o Lançamento no periodo\rcompreendido após a saida do Paciente"));
        recusa();
    }
}

void TRegrasInternacao::Inter32A_MEDICOSValidate(db::Field& f)
{
    // Zero or a negative code stands for no professional, so the check is skipped and no warning
    // appears.
    if (f.asInteger() <= 0)
        return;
    verificaProfissional(*d.Inter32, f.value(), QStringLiteral("NOMEMEDICO"),
                         QStringLiteral("Profissional encontra-se Inativo\rNão posso incluir mat/med no internamento"),
                         QStringLiteral("Profissional nº "));
}

void TRegrasInternacao::Inter32AfterInsert(db::DataSet& ds)
{
    // The period must be stored before its item, which copies TRATAMENTO, date and hour from it
    // just below.
    postaPeriodoPendente();
    chaveEditada32_.clear();
    db::DataSet& periodo = *d.Inter2;
    d.CarimbaInclusao(ds, TDados::Geracao::Antiga);
    ds.field(QStringLiteral("A_DATA")).setValue(periodo.field(QStringLiteral("A_DATA")).value());
    ds.field(QStringLiteral("A_HORA")).setValue(periodo.field(QStringLiteral("A_HORA")).value());
    ds.field(QStringLiteral("CODIGOINT")).setValue(d.CPS1->field(QStringLiteral("CODIGOCPS")).value());
    ds.field(QStringLiteral("CODIGO")).setAsInteger(d.UsuarioLogado());
    ds.field(QStringLiteral("TRATAMENTO")).setValue(periodo.field(QStringLiteral("TRATAMENTO")).value());
    ds.field(QStringLiteral("GLOSA")).setAsFloat(0);
    ds.field(QStringLiteral("CUSTO")).setAsFloat(0);
    ds.field(QStringLiteral("COBRAR")).setAsString(QStringLiteral("S"));
    // Clears any product left from an earlier refusal; otherwise cancelling this new item would
    // send the cursor to that product.
    d.w_TemItem = 0;
    const QString unidade = unidadeNegocioPadrao();
    if (!unidade.isEmpty())
        ds.field(QStringLiteral("UNIDADENEGOCIO")).setAsString(unidade);
}

void TRegrasInternacao::Inter32BeforeEdit(db::DataSet&)
{
    guardaEnviado(usuarioMestre());
}

void TRegrasInternacao::Inter32AfterEdit(db::DataSet& ds)
{
    postaPeriodoPendente();
    // Inter32AfterPost uses this key to return to the edited row, so it is taken while the cursor
    // is still on it.
    chaveEditada32_ = ds.field(QStringLiteral("INTER3NO")).value();
    d.CarimbaAlteracao(ds, TDados::Geracao::Antiga);
}

void TRegrasInternacao::Inter32BeforePost(db::DataSet& ds)
{
    // The unit price to the cent times the quantity is already cents.
    const util::Currency total = util::Currency::cents(ds.field(QStringLiteral("VALOR")).asFloat())
                                 * int64_t(ds.field(QStringLiteral("QUANTIDADE")).asInteger());
    // Noted now because the dataset has left the insert state by the time Inter32AfterPost must
    // choose between the new row's key and the saved one.
    d.rw_State = ds.state() == db::State::Insert ? 1 : 0;
    posicionaConvenioDoPeriodo();
    // When glosaParticular() holds, the whole item is disallowed: 12.35 times 3 stores 37.05 in
    // GLOSA, replacing the 0 given at insertion.
    if (glosaParticular())
        ds.field(QStringLiteral("GLOSA")).setAsFloat(total.toDouble());
}

void TRegrasInternacao::Inter32AfterPost(db::DataSet& ds)
{
    // Key and row number are read before the commit and the period's reposting, either of which
    // may disturb the cursor. A new item's key comes from the row itself, since chaveEditada32_
    // was emptied when it was added.
    const QVariant chave = d.rw_State == 1 ? ds.field(QStringLiteral("INTER3NO")).value() : chaveEditada32_;
    const int linha = ds.recNo();
    if (db::Transaction* tr = d.conexoes().TransFatura)
        tr->commitWork();
    repostaPeriodoAlterado(util::Currency::cents(d.Inter2->field(QStringLiteral("TOTAL")).asFloat()));
    voltaAoItem(ds, chave, linha);
}

void TRegrasInternacao::Inter32BeforeDelete(db::DataSet& ds)
{
    // A pending period is posted first, then the guards run, and the key is saved last.
    // Inter32AfterDelete needs that key to place the cursor, and the row is gone by then.
    postaPeriodoPendente();
    d.BloqueaCPSConferido();
    if (contaEnviada()) {
        ui::Dialogs::error(QStringLiteral("Conta com data de Envio\rImpossivel Modificar Item"));
        recusa();
    }
    chaveEditada32_ = ds.field(QStringLiteral("INTER3NO")).value();
}

void TRegrasInternacao::Inter32AfterDelete(db::DataSet& ds)
{
    if (db::Transaction* tr = d.conexoes().TransFatura)
        tr->commitWork();
    // The argument is read from the period row at the time of the call, so the helper receives the
    // total that row shows before it is posted again.
    repostaPeriodoAlterado(util::Currency::cents(d.Inter2->field(QStringLiteral("TOTAL")).asFloat()));
    voltaAposExclusao(ds, chaveEditada32_);
}

void TRegrasInternacao::Inter32AfterCancel(db::DataSet& ds)
{
    // Only a declined repeat leaves a product here. An ordinary cancel finds 0 and keeps the
    // cursor where it is, and the reset below stops a later cancel from jumping to an old product.
    if (d.w_TemItem > 0)
        ds.locate(QStringLiteral("CODIGOMM"), d.w_TemItem);
    d.w_TemItem = 0;
}
