/*
 * Turns the stored guide number of an attendance into the text a guide prints. NumeroGuiaImpresso
 * picks the rule by variant: the inpatient summary and the inpatient fee guide have functions of
 * their own and return at once, while the rest go through porTipo and, except for other expenses,
 * may then be replaced by the plan's addition. The input comes in DadosNumeroGuia, with no query
 * and no state kept between calls. Rules that can fall back convert with inteiro; those that
 * cannot use converte, which throws.
 */
#include "billing/tiss_guides/xNumeroGuiaImpresso.h"

#include <optional>

#include "core/xRotinasTexto.h"
#include "platform/db/EngineError.h"

namespace {
namespace WS_UNIDADE {

// Empty text gives no value, just like text that is no whole number. Zero is a value, so
// `inteiro(x) == 0` holds for "0" or "000" but not for a blank or "abc".
std::optional<qint64> inteiro(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The conversion the rule cannot do without: its failure stops the print.
qint64 converte(const QString& texto)
{
    if (const auto n = inteiro(texto))
        return *n;
    throw db::DataError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
}

QString sadt(const DadosNumeroGuia& d)
{
    const QString aGuia = d.aGuia.trimmed();
    const QString chave = QString::number(d.codigocps);
    // Blanks count only for the emptiness test: a stored number that is not empty prints
    // untrimmed.
    const QString generico = aGuia.isEmpty() ? chave : d.aGuia;
    const QString prefixo = d.numeraGuiaUnimed.trimmed();
    // The rule applies only when the parameter is filled in and equals 0; any other prefix leaves
    // kind 3 with the general number.
    if (d.tipoConvenio == 3 && !prefixo.isEmpty() && inteiro(prefixo) == 0) {
        const auto n = inteiro(aGuia);
        return aGuia.isEmpty() || !n ? chave : CompletaDireita(d.codcred.trimmed(), 11) + ZerosEsquerda(*n, 8);
    }
    if (d.tipoConvenio == 20) {
        if (aGuia.isEmpty())
            return {};
        // Only the first nine characters of the code are converted. If either conversion fails the
        // attendance code prints, so this guide does not stop.
        const auto codcred = inteiro(d.codcred.left(9));
        const auto n = inteiro(aGuia);
        return codcred && n ? ZerosEsquerda(*codcred, 9) + QStringLiteral("22") + ZerosEsquerda(*n, 9) : chave;
    }
    if (d.tipoConvenio == 12) {
        const auto n = inteiro(aGuia);
        return n ? ZerosEsquerda(*n, 9) + QStringLiteral("400") : generico;
    }
    return generico;
}

QString outrasDespesas(const DadosNumeroGuia& d)
{
    const QString aGuia = d.aGuia.trimmed();
    const QString generico = aGuia.isEmpty() ? QString::number(d.codigocps) : d.aGuia;
    const auto n = inteiro(aGuia);
    // Comes before the other rules: kind 14 prints the registration even when a guide number is
    // stored, and nothing when the registration is blank.
    if (d.tipoConvenio == 14)
        return d.matricula.trimmed();
    // Unlike in sadt, a number that does not convert prints as stored here; an empty one skips the
    // rule and ends as the attendance code.
    if (d.tipoConvenio == 3 && !d.numeraGuiaUnimed.trimmed().isEmpty() && inteiro(d.numeraGuiaUnimed) == 0 && !aGuia.isEmpty())
        return n ? CompletaDireita(d.codcred.trimmed(), 11) + ZerosEsquerda(*n, 8) : generico;
    if (d.tipoConvenio == 12)
        return n ? ZerosEsquerda(*n, 9) + QStringLiteral("400") : generico;
    if (d.tipoConvenio == 21)
        return n ? d.numeraGuiaConab + ZerosEsquerda(*n, 8) : generico;
    return generico;
}

// The consultation variants share the path below the first two tests. `antiga` changes just two
// things: the authorization message rule, and what kinds 2 and 18 print without a number.
QString porTipo(const DadosNumeroGuia& d, VarianteNumeroGuia variante)
{
    if (variante == VarianteNumeroGuia::SADT)
        return sadt(d);
    if (variante == VarianteNumeroGuia::OutrasDespesas)
        return outrasDespesas(d);
    const QString aGuia = d.aGuia.trimmed();
    const QString chave = QString::number(d.codigocps);
    const QString generico = aGuia.isEmpty() ? chave : d.aGuia;
    const bool antiga = variante == VarianteNumeroGuia::ConsultaAntiga;
    if (d.tipoConvenio == 3 && !d.numeraGuiaUnimed.trimmed().isEmpty() && inteiro(d.numeraGuiaUnimed) == 0) {
        const auto n = inteiro(aGuia);
        // Without a usable number the stored text prints, so an empty one leaves the box blank
        // instead of giving the attendance code.
        if (aGuia.isEmpty() || !n)
            return d.aGuia;
        return CompletaDireita(d.codcred.trimmed(), 11) + ZerosEsquerda(*n, 8);
    }
    if (d.tipoConvenio == 17)
        return chave;
    // Tested before the switch, so in the older layout it overrides the forms of kinds 2, 12, 18,
    // 20 and 21.
    if (antiga && d.mensagemAutorizacao)
        return chave;
    switch (d.tipoConvenio) {
    case 12: {
        // A stored number that is no whole number prints as stored.
        const auto n = inteiro(aGuia);
        return n ? ZerosEsquerda(*n, 9) + QStringLiteral("100") : d.aGuia;
    }
    case 2:
    case 18:
        if (aGuia.isEmpty())
            return antiga ? generico : QString();
        return ZerosEsquerda(converte(aGuia), 9);
    case 20:
        // There is no test for empty here: a missing number or plan code throws, while kinds 2 and
        // 18 return before converting.
        return ZerosEsquerda(converte(d.codcred.left(9)), 9) + QStringLiteral("12") + ZerosEsquerda(converte(aGuia), 9);
    case 21:
        return d.numeraGuiaConab + ZerosEsquerda(converte(aGuia), 8);
    default:
        return generico;
    }
}

// The inpatient summary: the Unimed rule, then a period's own number, then the
// installment rules of kinds 9, 2 and 18.
QString resumoInternacao(const DadosNumeroGuia& d, bool tiss3)
{
    const QString aGuia = d.aGuia.trimmed();
    const QString chave = QString::number(d.codigocps);
    if (d.tipoConvenio == 3) {
        if (tiss3)
            return chave;
        // A parameter that is no whole number leaves the general rules.
        if (!d.numeraGuiaIntUnimed.trimmed().isEmpty() && inteiro(d.numeraGuiaIntUnimed) == 0) {
            if (aGuia.isEmpty())
                return chave;
            const auto n = inteiro(aGuia);
            return n ? CompletaDireita(d.codcred.trimmed(), 11) + ZerosEsquerda(*n, 8) : d.aGuia;
        }
    }
    // The test is for null, not for blank: an empty text in the period still wins, and no
    // installment is added to it.
    if (!d.guiaPeriodo.isNull())
        return d.guiaPeriodo.toString();
    const bool bradesco = d.tipoConvenio == 2 || d.tipoConvenio == 18;
    // With installment 2, kind 9 turns a stored 123 into 123/2 and needs a stored number. Kinds 2
    // and 18 join without a slash and accept the attendance code: attendance 500 gives 5002.
    if (d.imprimiParcela && !aGuia.isEmpty() && d.tipoConvenio == 9)
        return d.aGuia + QLatin1Char('/') + d.parcela;
    if (d.imprimiParcela && bradesco)
        return (aGuia.isEmpty() ? chave : d.aGuia) + d.parcela;
    return aGuia.isEmpty() ? chave : d.aGuia;
}

// The inpatient fee guide: the Unimed number, else the authorization, the stored number
// or the attendance.
QString honorarioInternacao(const DadosNumeroGuia& d)
{
    const QString aGuia = d.aGuia.trimmed();
    if (d.tipoConvenio == 3) {
        const auto n = inteiro(aGuia);
        // No parameter is consulted here, and the plan code is joined without being completed to
        // 11 characters as in the other kind 3 rules.
        return n ? d.codcred.trimmed() + ZerosEsquerda(*n, 8) : d.aGuia;
    }
    if (!d.autoriza.trimmed().isEmpty())
        return d.autoriza;
    return aGuia.isEmpty() ? QString::number(d.codigocps) : d.aGuia;
}

}  // namespace WS_UNIDADE
}  // namespace

QString NumeroGuiaImpresso(const DadosNumeroGuia& dados, VarianteNumeroGuia variante)
{
    using namespace WS_UNIDADE;
    if (variante == VarianteNumeroGuia::ResumoInternacao || variante == VarianteNumeroGuia::ResumoInternacao030001)
        return resumoInternacao(dados, variante == VarianteNumeroGuia::ResumoInternacao030001);
    if (variante == VarianteNumeroGuia::HonorarioInternacao)
        return honorarioInternacao(dados);
    // This runs even when the addition below will replace its result, so a conversion error in it
    // still stops the print. With an addition of 100, attendance 5000 prints 5100 whatever the
    // stored number is.
    QString numero = porTipo(dados, variante);
    if (variante == VarianteNumeroGuia::OutrasDespesas)
        return numero;
    // The plan's addition replaces whatever the kind gave.
    if (!dados.somaGuia.isNull() && !dados.somaGuia.toString().trimmed().isEmpty())
        numero = QString::number(qint64(dados.codigocps) + converte(dados.somaGuia.toString()));
    return numero;
}

// Expects bare digits, since the length alone chooses the form: 12345678901 gives 123.456.789-01
// and 12345678000195 gives 12.345.678/0001-95. Short text is not rejected; an empty one gives only
// the punctuation "../-".
QString PontuaCNPJ(const QString& cnpj)
{
    if (cnpj.size() == 11)
        return cnpj.mid(0, 3) + QLatin1Char('.') + cnpj.mid(3, 3) + QLatin1Char('.') + cnpj.mid(6, 3) + QLatin1Char('-') + cnpj.mid(9, 2);
    return cnpj.mid(0, 2) + QLatin1Char('.') + cnpj.mid(2, 3) + QLatin1Char('.') + cnpj.mid(5, 3) + QLatin1Char('/') + cnpj.mid(8, 4)
           + QLatin1Char('-') + cnpj.mid(12, 2);
}
