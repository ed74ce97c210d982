// The product code of a mat/med item: whether it may be posted for the attendance's
// plan, under which charge flag, and at which price.
#include "billing/pricing/xRegrasMatMedConta.h"
#include "billing/pricing/xGuardasConta.h"
#include "core/xParametros.h"
#include "core/xPrecoMatMed.h"
#include "data/xDados.h"
#include "data/xFontePrecoMatMedDados.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

const QString kProduto = QStringLiteral("Produto:");

}  // namespace WS_UNIDADE
}  // namespace

// Runs when CODIGOMM is assigned. The checks go from the product itself to the plan's restriction
// and the plan's list, and only then is a price sought; a refusal throws before the name, price
// and code are written to the item. The method can re-enter itself, because aplicaGenerico assigns
// CODIGOMM again for a replacement product.
void TRegrasMatMedConta::CPS3CODIGOMMValidate(db::Field& f)
{
    db::DataSet& item = *d.CPS3;
    if (d.CPS1->field(QStringLiteral("FATURA")).asInteger() != 0) {
        conta::AvisaContaEnviada();
        recusa();
    }
    // Null and blank are caught before the conversion to integer, so an empty field gets its own
    // message and not the one for an unknown product.
    if (f.isNull() || f.asString().trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Favor Selecionar um Item de material/medicamento"));
        recusa();
    }
    const int codigo = f.asInteger();
    const TLinha produto = sql_.linha(
        QStringLiteral("SELECT CODIGOMM, A_NOME, A_CODAMB, A_ATIVO, UN FROM MATMED WHERE CODIGOMM = :C"), {{"C", codigo}});
    if (!produto.existe()) {
        ui::Dialogs::warning(QStringLiteral("Item de Mat/Med. não Cadastrado!"));
        recusa();
    }
    const QString nome = produto.texto("A_NOME");
    if (produto.texto("A_CODAMB") == QLatin1String("99999999")) {
        ui::Dialogs::warning(QStringLiteral("Item de Mat/Med. não deve ser cobrado.\rO Cadastro de Mat/Med em "
                                            "configuração de Faturamento\resta definido como \"Não Cobrar-Cod. "
                                            "99999999\"\r")
                             + nome);
        recusa();
    }
    if (produto.texto("A_ATIVO") == QLatin1String("N")) {
        ui::Dialogs::warning(QStringLiteral("Item de Mat/Med. está desativado."));
        recusa();
    }
    // A product without UN leaves the unit as it was, from the ini default or from an earlier
    // product.
    if (!produto.valor("UN").isNull())
        unidadeNegocio_ = produto.inteiro("UN");

    // The restriction needs only the account's fields, so it can come before the plan is
    // positioned. The list check reads FROMCONVENIO from the Convenio row and must come after it.
    verificaRestricao(codigo);
    posicionaConvenio();
    verificaListaDoPlano(codigo, nome);

    d.MudaMatMed(codigo);
    const QDate data = item.field(QStringLiteral("DATA")).asDate();
    TFontePrecoMatMedDados fonte(d);
    // The price is the one for the item's DATA, so code that fills an item sets DATA before
    // CODIGOMM.
    util::Exact preco = PrecoMatMedConvenio(fonte, codigo, data);
    // True means the nested validation of the replacement has already filled the name, price and
    // charge flag. Going on would overwrite them with those of the first product.
    if (aplicaGenerico(codigo, preco))
        return;
    // Tested after the plan's percentage has been applied, so the refusal concerns the final
    // price.
    if (preco.isZero()) {
        ui::Dialogs::warning(WS_UNIDADE::kProduto + QString::number(codigo) + QStringLiteral("\rItem de Mat/Med. sem Preço!\r") + nome);
        recusa();
    }

    item.field(QStringLiteral("A_NOME")).setAsString(nome);
    // The product's class, which the account's grid shows as the item's code.
    item.field(QStringLiteral("A_CODAMB")).setValue(produto.valor("A_CODAMB"));
    item.field(QStringLiteral("UNITARIO")).setAsFloat(preco.toDouble());
    QString brasindice;
    BrasindiceMatMed(*d.conexoes().Fatura, codigo, brasindice, data);
    item.field(QStringLiteral("BRASINDICE")).setAsString(brasindice);
    // A quantity of 0 would make the item's total 0 whatever its price; a quantity already given
    // is kept.
    if (item.field(QStringLiteral("QUANTIDADE")).asInteger() == 0)
        item.field(QStringLiteral("QUANTIDADE")).setAsInteger(1);

    db::Field& cobrar = item.field(QStringLiteral("COBRAR"));
    // B and N are kept, since verificaRestricao may have set them a moment ago for this product.
    // Any other flag is replaced by the plan's own situation for the product.
    if (cobrar.asString() != QLatin1String("B") && cobrar.asString() != QLatin1String("N")) {
        QString situacao;
        SituacaoMatMedConvenio(fonte, codigo, situacao);
        cobrar.setAsString(situacao);
    }
    // Comes last so that it wins over every flag chosen above, B included.
    if (ValorParametro("CobrarSomentePacote") == QLatin1String("S")
        && d.Convenio->field(QStringLiteral("PACOTEEMG")).asString() == QLatin1String("S"))
        cobrar.setAsString(QStringLiteral("N"));
}

// The plan's restriction of the product for outpatient and emergency attendances.
void TRegrasMatMedConta::verificaRestricao(int codigo)
{
    const int tipo = tipoAtendimento();
    // Other kinds of attendance have no column in the restriction table, so they pass unchecked.
    if (tipo != 1 && tipo != 2)
        return;
    const TLinha restricao =
        sql_.linha(QStringLiteral("SELECT AMBUL, EMERG, OBSERVACAO FROM MATMEDCONVREST WHERE CODIGOMM = :C AND "
                                  "CONVENIO = :CONV"),
                   {{"C", codigo}, {"CONV", d.CPS1->field(QStringLiteral("CONVENIO")).asInteger()}});
    if (!restricao.existe())
        return;
    // Kind 1 reads the AMBUL column and kind 2 the EMERG column of the same row, so a product can
    // be barred in one and free in the other.
    const QString regra = restricao.texto(tipo == 1 ? "AMBUL" : "EMERG");
    const QString cabecalho = WS_UNIDADE::kProduto + QString::number(codigo) + QStringLiteral("\r");
    const QString observacao = QStringLiteral("\r") + restricao.texto("OBSERVACAO");
    const QString naoCobrar =
        cabecalho + QStringLiteral("Item de Mat/Med. não deve ser cobrado para o Convênio!") + observacao;
    db::Field& cobrar = d.CPS3->field(QStringLiteral("COBRAR"));
    // N refuses the item. M only warns, and stays silent during a recalculation. X and S warn and
    // let the item in, flagged N and B respectively. Any other value, empty included, changes
    // nothing.
    if (regra == QLatin1String("N")) {
        ui::Dialogs::warning(naoCobrar);
        recusa();
    }
    if (regra == QLatin1String("M")) {
        if (!d.Recalculo)
            ui::Dialogs::warning(cabecalho + QStringLiteral("Item de Mat/Med. com restrição para o Convênio!")
                                 + observacao);
    } else if (regra == QLatin1String("X")) {
        ui::Dialogs::warning(naoCobrar);
        cobrar.setAsString(QStringLiteral("N"));
    } else if (regra == QLatin1String("S")) {
        ui::Dialogs::warning(naoCobrar);
        cobrar.setAsString(QStringLiteral("B"));
    }
}

// Plans of kinds 1 and 3 may be asked to price only the products they list.
void TRegrasMatMedConta::verificaListaDoPlano(int codigo, const QString& nome)
{
    if (ValorParametro("ChecaMatMedUnimed") != QLatin1String("S"))
        return;
    const int tipo = d.Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger();
    if (tipo != 1 && tipo != 3)
        return;
    // Only the existence of a row for this product and plan counts here; what the row says is read
    // later by aplicaGenerico.
    const bool listado =
        sql_.linha(QStringLiteral("SELECT FIRST 1 1 AS X FROM MATMEDCONV WHERE CODIGOMM = :C AND CONVENIO = :CONV"),
                   {{"C", codigo}, {"CONV", d.CPS1->field(QStringLiteral("CONVENIO")).asInteger()}})
            .existe();
    if (listado)
        return;
    d.MudaMatMed(codigo);
    ui::Dialogs::error(QStringLiteral("Favor solicitar ao setor almoxarifa/farmácia que informe o produto: \r")
                       + QString::number(codigo) + QStringLiteral(" : ") + nome
                       + QStringLiteral("\rNo cadastro de Convênios >> Aba Cobranças Especiais >> MatMed."));
    recusa();
}

// Plans of kind 3 may post another product in place of a non-generic one, or add their
// percentage to its price. A product met again in the chain is priced as itself, so a
// chain that loops back ends.
bool TRegrasMatMedConta::aplicaGenerico(int codigo, util::Exact& preco)
{
    if (d.Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger() != 3)
        return false;
    // When the plan has several rows for the product, the one with the lowest INDICE decides.
    const TLinha regra = sql_.linha(QStringLiteral("SELECT FIRST 1 ACRESCDESCON, GENERICO, GENER_ETICO FROM MATMEDCONV "
                                                   "WHERE CODIGOMM = :C AND CONVENIO = :CONV ORDER BY INDICE"),
                                    {{"C", codigo}, {"CONV", d.CPS1->field(QStringLiteral("CONVENIO")).asInteger()}});
    if (!regra.existe() || regra.texto("GENERICO") == QLatin1String("S"))
        return false;
    // The call that finds the chain empty is the outermost one, and only it clears the set. If
    // nested calls cleared it, a loop would no longer be noticed.
    const bool raiz = cadeia_.isEmpty();
    if (!regra.vazio("GENER_ETICO") && !cadeia_.contains(codigo)) {
        // The code is recorded before the assignment below, which validates the replacement and
        // may come back here. With A replaced by B and B by A, the set holds A, then B; the third
        // call finds A in it, returns false, and A is priced as itself.
        cadeia_.insert(codigo);
        try {
            d.CPS3->field(QStringLiteral("CODIGOMM")).setAsInteger(regra.inteiro("GENER_ETICO"));
        } catch (...) {
            // A refusal of the replacement also has to empty the set. A code left behind would
            // make a later entry of that product skip its replacement.
            if (raiz)
                cadeia_.clear();
            throw;
        }
        if (raiz)
            cadeia_.clear();
        return true;
    }
    // The percentage applies only to a product without a replacement, so one that ended a loop
    // keeps its plain price. A price of 20.00 with ACRESCDESCON 10 becomes 22.00, and with -5 it
    // becomes 19.00.
    if (regra.vazio("GENER_ETICO"))
        preco += preco * regra.exato("ACRESCDESCON") / 100;
    return false;
}
