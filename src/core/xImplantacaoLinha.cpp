// The shared row writing of the set-up file's separate sections (xImplantacaoLinha.h).
#include "core/xImplantacaoLinha.h"

#include "core/xImplantacaoCampos.h"

#include <QLocale>
#include <QRegularExpression>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {
namespace WS_UNIDADE {

// The values a statement names (":NOME"): a statement is given only its own parameters.
QVariantMap osDe(const QString& sql, const QVariantMap& valores)
{
    QVariantMap r;
    // The \b keeps a name from matching the start of a longer one: key FIM is found in ":FIM)" but
    // not in ":FIM_X". The match is case-sensitive, so keys must be spelled as in the SQL.
    for (auto i = valores.cbegin(); i != valores.cend(); ++i)
        if (QRegularExpression(QStringLiteral(":%1\\b").arg(i.key())).match(sql).hasMatch())
            r.insert(i.key(), i.value());
    return r;
}

}  // namespace WS_UNIDADE
}  // namespace

namespace implantacao {

ResultadoImplantacao recusa(const QString& oque, const QString& porque)
{
    // Both texts go in one arg call, so a "%1" or "%2" quoted from the file is not taken as a
    // placeholder.
    return {ResultadoImplantacao::Recusada, QStringLiteral("recusado: %1: %2").arg(oque, porque)};
}

ResultadoImplantacao incluiSeFalta(db::Database& banco, const QString& oque, const QString& procura,
                                   const QVariantMap& chave, const QString& inclui, const QVariantMap& valores,
                                   const std::vector<Exigido>& exigidos)
{
    db::Transaction tr(banco);
    try {
        QVariantMap todos = chave;
        // The key joins the values so that `inclui` can name it without the caller repeating it;
        // on a shared name the entry of `valores` wins.
        todos.insert(valores);
        // Requirements run before the lookup, so a line failing one is refused even if its row
        // exists.
        for (const Exigido& e : exigidos)
            if (db::scalar(banco, e.sql, WS_UNIDADE::osDe(e.sql, todos), &tr).isNull()) {
                tr.rollback();
                return recusa(oque, e.porque);
            }
        // The lookup gets `chave` unfiltered, unlike the other statements, so its keys must be the
        // ones `procura` names.
        if (!db::scalar(banco, procura, chave, &tr).isNull()) {
            tr.commit();
            return {ResultadoImplantacao::Mantida, QStringLiteral("já cadastrado: ") + oque};
        }
        db::exec(banco, inclui, WS_UNIDADE::osDe(inclui, todos), &tr);
        tr.commit();
        return {ResultadoImplantacao::Incluida, QStringLiteral("incluído: ") + oque};
    } catch (const db::EngineError& e) {
        // The error can also come out of the commit, so the rollback depends on the transaction
        // still being active.
        if (tr.active())
            tr.rollback();
        return recusa(oque, e.text());
    }
}

ResultadoImplantacao grava(db::Transaction& tr, const QString& oque, const std::function<bool()>& escreve)
{
    try {
        const bool novo = escreve();
        tr.commit();
        return {novo ? ResultadoImplantacao::Incluida : ResultadoImplantacao::Mantida,
                (novo ? QStringLiteral("incluído: ") : QStringLiteral("já cadastrado: ")) + oque};
    } catch (const Recusa& r) {
        if (tr.active())
            tr.rollback();
        return {ResultadoImplantacao::Recusada, QStringLiteral("recusado: %1: %2").arg(oque, QString::fromUtf8(r.what()))};
    } catch (const db::EngineError& e) {
        if (tr.active())
            tr.rollback();
        return {ResultadoImplantacao::Recusada, QStringLiteral("recusado: %1: %2").arg(oque, e.text())};
    }
}

std::optional<double> valor(const QString& texto, QString* porque, FormaValor forma)
{
    const auto recusa = [porque](const QString& r) {
        if (porque)
            *porque = r;
        return std::nullopt;
    };
    static const QRegularExpression brasileiro(QStringLiteral("^(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?$"));
    static const QRegularExpression simples(QStringLiteral("^(\\d+)(?:\\.(\\d+))?$"));
    const QString t = texto.trimmed();
    const QRegularExpressionMatch br = brasileiro.match(t), pt = simples.match(t);
    // Only a dot makes the two readings differ: "1250" fits both patterns with one value and
    // passes, while "1.250" could be 1250 or 1.25 and is refused. "1.250,00" and "1250.00" each
    // fit a single pattern.
    if (br.hasMatch() && pt.hasMatch() && t.contains(QLatin1Char('.')))
        return recusa(QStringLiteral("\"%1\" pode ser lido de dois modos: escreva %2 ou %3")
                          .arg(t, t + QStringLiteral(",00"), QString(t).replace(QLatin1Char('.'), QLatin1Char(','))));
    // Neither pattern takes a sign, so this test precedes the general refusal to give a negative
    // its own reason.
    if (t.startsWith(QLatin1Char('-')))
        return recusa(QStringLiteral("\"%1\" é negativo: o valor vai de 0 em diante").arg(t.left(40)));
    if (!br.hasMatch() && !pt.hasMatch())
        return recusa(QStringLiteral("\"%1\" não é um número como 1.250,00 ou 85,50").arg(t.left(40)));
    const QString inteiros = br.hasMatch() ? br.captured(1).remove(QLatin1Char('.')) : pt.captured(1);
    const QString decimais = br.hasMatch() ? br.captured(2) : pt.captured(2);
    // Counts the digits as written, trailing zeros too: with two places, "1,500" is refused.
    if (decimais.size() > forma.casas)
        return recusa(QStringLiteral("\"%1\" tem mais de %2 casa(s) decimal(is)").arg(t).arg(forma.casas));
    bool ok = false;
    const double v = (inteiros + QLatin1Char('.') + (decimais.isEmpty() ? QStringLiteral("0") : decimais)).toDouble(&ok);
    // A double holds any integer of fifteen digits exactly; this length limit applies whatever
    // `maximo` is and counts leading zeros.
    if (!ok || inteiros.size() > 15 || v > forma.maximo)
        return recusa(QStringLiteral("\"%1\" passa de %2").arg(t.left(40), valorEscrito(forma.maximo, forma.casas)));
    return v;
}

QString valorEscrito(double v, int casas)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}

QString semAcento(QString texto)
{
    // Decomposing splits "ç" into "c" and a combining mark, which the pattern then removes;
    // without this step the precomposed letter would stay as it is.
    texto = texto.normalized(QString::NormalizationForm_D);
    static const QRegularExpression marcas(QStringLiteral("\\p{Mn}"));
    texto.remove(marcas);
    return texto.toLower();
}

}  // namespace implantacao
