/*
 * Works out what a plan pays for one material or drug, and answers three smaller questions about
 * an item by direct queries. A CalculoPreco object serves one price: it reads the plan when built,
 * then calcula tries the SUS stock cost, the plan's own price row and the price tables with the
 * percentage of the item's class, and finally the price band for OrteseProtese items. Amounts stay
 * optional until they are used, because several rules treat null and 0 differently. The caller
 * must have placed the plan dataset on the right plan beforehand.
 */
#include "core/xPrecoMatMed.h"

#include <QVariant>

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

using util::Currency;

namespace {

using Valor = std::optional<Currency>;

Valor valorDe(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    // A value that is a Currency already is taken as it is, so its decimals do not pass through a
    // double.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::fromDouble(v.toDouble());
}

Valor valorDe(db::Field& campo)
{
    if (campo.isNull())
        return std::nullopt;
    return campo.asCurrency();
}

Currency centavos(Currency valor) { return valor.roundedToCents(); }

// valor × (1 + percentual / 100), to the cent, halves to even; exact in integers.
Currency comPercentual(Currency valor, Currency percentual)
{
    // The percentage has the same scale as 100 %, so the two add directly, and a discount simply
    // lowers the sum. For 0.50 plus 5 %: 5000 × 1050000 = 5250000000, divided by 100000000 is 52.5
    // cents, which goes to the even 52; the last × 100 turns cents back into raw units, 0.52. The
    // 128-bit product leaves room for large prices.
    constexpr util::Int128 cem = 100LL * Currency::kScale;   // 100 % in ten-thousandths
    const util::Int128 produto = util::Int128(valor.raw()) * (cem + percentual.raw());
    return Currency::fromRaw(util::divideHalfEven(produto, cem * 100) * 100);
}

// valor / fator, to the cent; a divisor that is null or 0 counts as none.
Currency divididoPor(Currency valor, Valor fator)
{
    if (!fator || fator->isZero())
        return centavos(valor);
    // Both raw amounts have the same scale, so it cancels out and the × 100 makes the quotient
    // come out in cents: 10.00 / 3 is 100000 × 100 / 30000, rounded to 333 cents, 3.33.
    return Currency::fromRaw(util::divideHalfEven(util::Int128(valor.raw()) * 100, fator->raw()) * 100);
}

// Differs from naoZero on null alone: null fails here and passes there. Exchanging the two changes
// which items fall under the PF rules.
bool definidoNaoZero(const Valor& v) { return v && !v->isZero(); }
// In the price-table tests a null PF price counts as "not 0".
bool naoZero(const Valor& v) { return !v || !v->isZero(); }

bool eh(const QString& texto, const char* valor) { return texto == QLatin1String(valor); }

bool ehMedicamento(const QString& classe)
{
    return eh(classe, ClasseMatMed::Medicamento) || eh(classe, ClasseMatMed::MedicamentoGenerico);
}

struct LinhaPreco {
    Valor preco;
    Valor precoPFB;
};

// The latest row of a price table (MATMEDP or MATMEDPG) dated on or before the date.
std::optional<LinhaPreco> ultimoPreco(db::Database& banco, const QString& tabela, int codigoMM, const QDate& data)
{
    db::Statement q(banco);
    // The table name goes in as text because SQL takes no parameter for an identifier; the callers
    // pass fixed names. The cast drops the time, so a row stamped at any hour of the requested day
    // still counts.
    q.setSql(QStringLiteral("SELECT FIRST 1 PRECO, PRECOPFB FROM %1 "
                            "WHERE CODIGOMM = :CODIGOMM AND CAST(DATA AS DATE) <= :DATA "
                            "ORDER BY DATA DESC").arg(tabela));
    q.param("CODIGOMM").setValue(codigoMM);
    q.param("DATA").setValue(data);
    q.execute();
    if (!q.next())
        return std::nullopt;
    LinhaPreco linha{valorDe(q.value("PRECO")), valorDe(q.value("PRECOPFB"))};
    q.close();
    return linha;
}

// With PF rule: the PF price times the factor when there is one, else the price as it is.
Currency regraPF(const LinhaPreco& linha, Currency percentual)
{
    // regraPFRestrita has turned away a PF price of 0 before this runs, so what is left without a
    // PF price is null, and then the percentage is not applied at all.
    if (linha.precoPFB)
        return comPercentual(*linha.precoPFB, percentual);
    return centavos(linha.preco.value_or(Currency()));
}

Currency precoVezesFator(const LinhaPreco& linha, Currency percentual)
{
    // A null or zero price gives 0, whatever the percentage.
    return definidoNaoZero(linha.preco) ? comPercentual(*linha.preco, percentual) : Currency();
}

// Holds the state of a single calculation. The source is kept by reference and must outlive the
// object; the plan is read once, so all the rules work on the same copy.
class CalculoPreco {
public:
    CalculoPreco(FontePrecoMatMed& fonte, int codigoMM, const QDate& data)
        : fonte_(fonte), codigoMM_(codigoMM), data_(data), convenio_(fonte.convenioAtual())
    {
    }

    Currency calcula()
    {
        // With the parameter on, a SUS plan gets the stock cost and skips every later rule, the
        // plan's block and the price band included.
        if (eh(fonte_.custoMatMedSUS(), "S") && convenio_.fromConvenio == kConvenioSUS)
            return custoSUS();

        item_ = fonte_.posicionaMatMed(codigoMM_);
        Currency preco;
        // The plan's own price brings its own adjustment, so the class percentage is worked out
        // just when there is no such row. The band below applies to either result.
        if (!precoDoConvenio(preco)) {
            const Currency percentual = percentualDaClasse();
            preco = eh(convenio_.pagtGenerico, "S") ? precoGenerico(percentual) : precoTabela(percentual);
        }
        return comFaixaOrteseProtese(preco);
    }

private:
    // The unit cost of the item's latest stock entry with a cost; 0.01 without one.
    Currency custoSUS()
    {
        db::Statement q(fonte_.bancoEstoque());
        // The test UNITARIO <> 0 drops null costs too, since a comparison with null is not true in
        // SQL.
        q.setSql(QStringLiteral("SELECT FIRST 1 E2.UNITARIO FROM ENTRA2 E2 "
                                "JOIN ENTRA1 E1 ON E1.NUMERO = E2.ENTRADA "
                                "WHERE E2.NUMERO = :CODIGOMM AND E2.UNITARIO <> 0 "
                                "ORDER BY E1.DATA DESC"));
        q.param("CODIGOMM").setValue(codigoMM_);
        q.execute();
        if (!q.next())
            return Currency::fromRaw(100);
        const Valor custo = valorDe(q.value(0));
        q.close();
        return centavos(custo.value_or(Currency()));
    }

    // The plan's own price row in force at the date: the latest dated one, else the undated one.
    bool precoDoConvenio(Currency& preco)
    {
        db::Statement q(fonte_.bancoPrincipal());
        // Rows with a null or zero VALOR are passed over, so they neither set a price nor block
        // the item here. NULLS LAST leaves the undated row as the fallback behind the dated ones.
        q.setSql(QStringLiteral("SELECT FIRST 1 VALOR, BLOQUEADO, ACRESCDESCON, FATOR FROM MATMEDCONV "
                                "WHERE CONVENIO = :CONVENIO AND CODIGOMM = :CODIGOMM AND VALOR > 0 "
                                "AND (DATA IS NULL OR CAST(DATA AS DATE) <= :DATA) "
                                "ORDER BY DATA DESC NULLS LAST"));
        q.param("CONVENIO").setValue(convenio_.convenio);
        q.param("CODIGOMM").setValue(codigoMM_);
        q.param("DATA").setValue(data_);
        q.execute();
        if (!q.next())
            return false;
        const Currency valor = valorDe(q.value("VALOR")).value_or(Currency());
        const QString bloqueado = q.value("BLOQUEADO").toString().trimmed();
        const Valor acrescimo = valorDe(q.value("ACRESCDESCON"));
        const Valor fator = valorDe(q.value("FATOR"));
        q.close();

        // Throwing stops the whole calculation; returning false instead would send a blocked item
        // on to the price tables.
        if (bloqueado == QLatin1String("S")) {
            ui::Dialogs::error(QStringLiteral("Material bloqueado para cobrança para esse convênio"));
            throw db::Abort();
        }
        // ACRESCDESCON, even at 0, takes precedence over FATOR. With VALOR 50.00, an ACRESCDESCON
        // of -10 gives 45.00; when it is null, a FATOR of 4 gives 12.50.
        preco = acrescimo ? comPercentual(valor, *acrescimo) : divididoPor(valor, fator);
        return true;
    }

    // Reads the plan's parameter on first use and keeps the answer, because both the class
    // percentage and the final band step ask for it.
    bool faixaOrteseProtese()
    {
        if (!faixaOrtProt_)
            faixaOrtProt_ = eh(fonte_.parametroConvenio(convenio_.convenio, QStringLiteral("FaixaOrtProt")), "S");
        return *faixaOrtProt_;
    }

    // The percentage over the price tables by the item's class (0: none).
    Currency percentualDaClasse()
    {
        const ConvenioMatMed& c = convenio_;
        const QString& classe = item_.classe;
        const bool simpro = c.simpro && eh(c.simproX, "S");
        if (eh(classe, ClasseMatMed::Simpro))
            return simpro ? *c.simpro : Currency();
        if (eh(classe, ClasseMatMed::SimproMateriais)) {
            // For this kind of plan under these two schema versions, the class gets no percentage
            // even when SIMPRO is enabled.
            const bool tissAntigo = (eh(c.versaoSchema, "3.00.01") || eh(c.versaoSchema, "3.02.00")) && c.fromConvenio == 24;
            return simpro && !tissAntigo ? *c.simpro : Currency();
        }
        // The fixed percentage and the price band exclude each other: with bands on, this returns
        // 0 so that comFaixaOrteseProtese alone adjusts the price.
        if (eh(classe, ClasseMatMed::OrteseProtese))
            return !faixaOrteseProtese() && c.ortProt ? *c.ortProt : Currency();
        if (ehMedicamento(classe)) {
            // The restriction flag follows the price table in use: usoRestrito1 when the plan pays
            // by the generic table, usoRestrito otherwise.
            const QString& restrito = eh(c.pagtGenerico, "S") ? item_.usoRestrito1 : item_.usoRestrito;
            // The first rule that matches wins, so the order matters. PAG_SOMENTE_PF must be above
            // 0 to count, while the later columns need only be filled in: with PAG_SOMENTE_PF 0,
            // SOMENTEPF 5 and an item marked "S", the result is 5 and BRASINDICE is not looked at.
            if (c.pagSomentePF && *c.pagSomentePF > Currency())
                return *c.pagSomentePF;
            if (c.somentePF && eh(item_.somentePF, "S"))
                return *c.somentePF;
            if (c.indicePF && eh(restrito, "S"))
                return *c.indicePF;
            if (c.brasindice)
                return *c.brasindice;
        }
        return {};
    }

    bool regraPFRestrita(const QString& restrito, const Valor& precoPFB) const
    {
        // INDICEPF counts as soon as it is not null, even at 0. A null PF price passes as well,
        // and regraPF then falls back to the plain price.
        return ehMedicamento(item_.classe) && convenio_.indicePF && eh(restrito, "S") && naoZero(precoPFB);
    }

    Currency precoTabela(Currency percentual)
    {
        const auto linha = ultimoPreco(fonte_.bancoPrincipal(), QStringLiteral("MATMEDP"), codigoMM_, data_);
        // Without a price row up to the date the price is 0, not an error.
        if (!linha)
            return {};
        // For a restricted drug with PRECO 20.00 and 10 %: a PF price of 30.00 gives 33.00, a null
        // one gives 20.00 unadjusted, and a PF price of 0 fails the test and ends in the last line
        // with 22.00.
        if (regraPFRestrita(item_.usoRestrito, linha->precoPFB))
            return regraPF(*linha, percentual);
        // Here PAG_SOMENTE_PF need only be filled in. At 0 it still selects the PF price, though
        // the percentage then comes from one of the later rules in percentualDaClasse.
        if (convenio_.pagSomentePF && definidoNaoZero(linha->precoPFB))
            return comPercentual(*linha->precoPFB, percentual);
        if (definidoNaoZero(linha->precoPFB) && convenio_.somentePF && eh(item_.somentePF, "S"))
            return comPercentual(*linha->precoPFB, percentual);
        return precoVezesFator(*linha, percentual);
    }

    Currency precoGenerico(Currency percentual)
    {
        // A generic row settles the price even when its PRECO is null or 0; MATMEDP is consulted
        // only when there is no generic row at all.
        if (const auto generico = ultimoPreco(fonte_.bancoPrincipal(), QStringLiteral("MATMEDPG"), codigoMM_, data_)) {
            // Unless the plan deflates generics, a discount does not apply to the generic table.
            if (percentual < Currency()
                && eh(fonte_.parametroConvenio(convenio_.convenio, QStringLiteral("DeflatorBrasindiceGenerico")), "N"))
                percentual = Currency();
            if (regraPFRestrita(item_.usoRestrito1, generico->precoPFB))
                return regraPF(*generico, percentual);
            return precoVezesFator(*generico, percentual);
        }
        // The fallback to the normal table keeps the percentage as received, discount included,
        // and tests usoRestrito instead of usoRestrito1.
        const auto linha = ultimoPreco(fonte_.bancoPrincipal(), QStringLiteral("MATMEDP"), codigoMM_, data_);
        const LinhaPreco vazia;
        // A missing row is passed on as an empty one, so both branches end in 0 for it.
        if (regraPFRestrita(item_.usoRestrito, linha ? linha->precoPFB : Valor()))
            return regraPF(linha.value_or(vazia), percentual);
        return linha ? precoVezesFator(*linha, percentual) : Currency();
    }

    Currency comFaixaOrteseProtese(Currency preco)
    {
        // The class is tested first, so other items do not cause the parameter to be read.
        if (!eh(item_.classe, ClasseMatMed::OrteseProtese) || !faixaOrteseProtese())
            return preco;
        db::Statement q(fonte_.bancoPrincipal());
        // Both ends of the price range and of the validity period are inclusive; where bands
        // overlap, the one that ends last is used.
        q.setSql(QStringLiteral("SELECT FIRST 1 PERCENTUAL FROM CONVMATMEDFAIXA "
                                "WHERE CONVENIO = :CONVENIO AND TIPOMATMED = :TIPOMATMED "
                                "AND CAST(INICIO AS DATE) <= :DATA AND CAST(FIM AS DATE) >= :DATA "
                                "AND VALOR1 <= :PRECO AND VALOR2 >= :PRECO "
                                "ORDER BY FIM DESC"));
        q.param("CONVENIO").setValue(convenio_.convenio);
        q.param("TIPOMATMED").setValue(item_.classe);
        q.param("DATA").setValue(data_);
        q.param("PRECO").setValue(preco.toDouble());
        q.execute();
        if (!q.next())
            return preco;
        const Valor percentual = valorDe(q.value(0));
        q.close();
        // The band's percentage is added to the price: 1000.00 in a band of 12 % becomes 1120.00.
        // A null percentage counts as 0.
        return comPercentual(preco, percentual.value_or(Currency()));
    }

    FontePrecoMatMed& fonte_;
    int codigoMM_;
    QDate data_;
    ConvenioMatMed convenio_;
    // Stays empty until calcula positions the item; the class rules must not run before that.
    ItemMatMed item_;
    // Empty means the parameter has not been read yet, which is different from a stored false.
    std::optional<bool> faixaOrtProt_;
};

}  // namespace

// Texts are trimmed because the rules compare them exactly, and the percentages go through valorDe
// so that a null column does not turn into 0.
ConvenioMatMed ConvenioMatMed::de(db::DataSet& convenio)
{
    ConvenioMatMed c;
    c.convenio = convenio.field("CONVENIO").asInteger();
    c.fromConvenio = convenio.field("FROMCONVENIO").asInteger();
    c.versaoSchema = convenio.field("VERSAO_SCHEMA").asString().trimmed();
    c.simpro = valorDe(convenio.field("SIMPRO"));
    c.simproX = convenio.field("SIMPROX").asString().trimmed();
    c.ortProt = valorDe(convenio.field("ORTPROT"));
    c.pagSomentePF = valorDe(convenio.field("PAG_SOMENTE_PF"));
    c.somentePF = valorDe(convenio.field("SOMENTEPF"));
    c.indicePF = valorDe(convenio.field("INDICEPF"));
    c.brasindice = valorDe(convenio.field("BRASINDICE"));
    c.pagtGenerico = convenio.field("PAGTGENERICO").asString().trimmed();
    return c;
}

ItemMatMed ItemMatMed::de(db::DataSet& matMed)
{
    ItemMatMed i;
    i.codigoMM = matMed.field("CODIGOMM").asInteger();
    i.classe = matMed.field("A_CODAMB").asString().trimmed();
    i.somentePF = matMed.field("SOMENTEPF").asString().trimmed();
    i.usoRestrito = matMed.field("USORESTRITO").asString().trimmed();
    i.usoRestrito1 = matMed.field("USORESTRITO1").asString().trimmed();
    return i;
}

// A new object for each call means that no plan, item or parameter is carried over from one price
// to the next.
Currency PrecoMatMedConvenio(FontePrecoMatMed& fonte, int codigoMM, const QDate& data)
{
    return CalculoPreco(fonte, codigoMM, data).calcula();
}

void SituacaoMatMedConvenio(FontePrecoMatMed& fonte, int codigoMM, QString& situacao)
{
    db::Statement q(fonte.bancoPrincipal());
    // Unlike the price query, this one tests neither the date nor VALOR, so the newest dated row
    // decides and the undated one counts only when it stands alone.
    q.setSql(QStringLiteral("SELECT FIRST 1 BLOQUEADO FROM MATMEDCONV "
                            "WHERE CONVENIO = :CONVENIO AND CODIGOMM = :CODIGOMM "
                            "ORDER BY DATA DESC NULLS LAST"));
    q.param("CONVENIO").setValue(fonte.convenioAtual().convenio);
    q.param("CODIGOMM").setValue(codigoMM);
    q.execute();
    // Chargeable is the starting answer: it holds when there is no row and for any mark other than
    // the two below.
    situacao = QStringLiteral("S");
    if (!q.next())
        return;
    const QString bloqueado = q.value(0).toString().trimmed();
    q.close();
    // The letters change meaning between column and result: "X" in the column gives "N", and "S"
    // there gives "B", not "S".
    if (bloqueado == QLatin1String("X"))
        situacao = QStringLiteral("N");
    else if (bloqueado == QLatin1String("S"))
        situacao = QStringLiteral("B");
}

void BrasindiceMatMed(db::Database& banco, int codigoMM, QString& codigo, const QDate& data)
{
    db::Statement q(banco);
    // The newest row decides even when its code is null; an older row that has a code is not
    // searched for.
    q.setSql(QStringLiteral("SELECT FIRST 1 BRASINDICE FROM MATMEDP "
                            "WHERE CODIGOMM = :CODIGOMM AND CAST(DATA AS DATE) <= :DATA "
                            "ORDER BY DATA DESC"));
    q.param("CODIGOMM").setValue(codigoMM);
    q.param("DATA").setValue(data);
    q.execute();
    if (!q.next())
        return;
    codigo = q.value(0).toString();
    q.close();
}

QString NomeBrasindice(db::Database& banco, int codigoMM, const QString& comLaboratorio, const QString& comTISS)
{
    db::Statement q(banco);
    // The left join keeps items that have no match in the guide; their guide columns come back
    // null and the name falls back to A_NOME. When several guide rows match, the first by TUSS is
    // used.
    q.setSql(QStringLiteral("SELECT FIRST 1 M.A_NOME, M.TISSBRASG, B.ITEM, B.APRESENTACAO, B.LABORATORIO "
                            "FROM MATMED M LEFT JOIN BRASINDICE B "
                            "ON (B.TUSS = M.TUSSG OR B.TISS = M.TISSBRASG) "
                            "WHERE M.CODIGOMM = :CODIGOMM ORDER BY B.TUSS"));
    q.param("CODIGOMM").setValue(codigoMM);
    q.execute();
    if (!q.next())
        return {};
    const QString item = q.value("ITEM").toString();
    // With both options on, the parts join as "ITEM, APRESENTACAO LABORATORIO Cod. TISS:" followed
    // by the code. The options are added to the fallback name too.
    QString nome = item.trimmed().isEmpty() ? q.value("A_NOME").toString()
                                            : item + QStringLiteral(", ") + q.value("APRESENTACAO").toString();
    if (comLaboratorio == QLatin1String("S"))
        nome += QLatin1Char(' ') + q.value("LABORATORIO").toString();
    if (comTISS == QLatin1String("S"))
        nome += QStringLiteral(" Cod. TISS:") + q.value("TISSBRASG").toString();
    q.close();
    return nome;
}
