// A plan's range of guide numbers from the set-up file (xImplantacaoGuias.h). The plan's
// counter of that kind holds the last number issued, so the range's first number is the
// next guide's; a counter the plan has already is kept, numbers issued or not.
#include "core/xImplantacaoGuias.h"

#include <QRegularExpression>
#include <map>
#include <optional>

#include "core/xImplantacaoLinha.h"

namespace {
namespace WS_UNIDADE {

using implantacao::recusa;

// The kinds of guide by the words a clerk writes, without accents, in lower case, and the
// plan's counter column of each.
const std::map<QString, QString>& contadores()
{
    static const std::map<QString, QString> c = {
        {QStringLiteral("consulta"), QStringLiteral("CONSULTA")},
        {QStringLiteral("sp/sadt"), QStringLiteral("SADT")},
        {QStringLiteral("sadt"), QStringLiteral("SADT")},
        {QStringLiteral("internacao"), QStringLiteral("INTERNACAO")},
        {QStringLiteral("solicitacao de internacao"), QStringLiteral("SOLICITA_INTER")},
        {QStringLiteral("honorario individual"), QStringLiteral("HONO_INDIVIDUAL")},
    };
    return c;
}

// A guide number: 1 to 15 digits.
std::optional<qint64> numero(const QString& texto)
{
    static const QRegularExpression formato(QStringLiteral("^[0-9]{1,15}$"));
    if (!formato.match(texto).hasMatch())
        return std::nullopt;
    const qint64 n = texto.toLongLong();
    return n > 0 ? std::optional<qint64>(n) : std::nullopt;
}

// The write is the check: a counter the plan has (set by a clerk or another run
// meanwhile) is never overwritten.
ResultadoImplantacao grava(db::Database& banco, const QString& oque, int convenio, const QString& coluna, qint64 primeiro,
                           qint64 ultimo)
{
    return implantacao::incluiSeFalta(
        banco, oque, QStringLiteral("SELECT 1 FROM NUMERAGUIA WHERE CONVENIO = :CONVENIO AND %1 IS NOT NULL").arg(coluna),
        {{QStringLiteral("CONVENIO"), convenio}},
        QStringLiteral("MERGE INTO NUMERAGUIA N USING (SELECT CAST(:CONVENIO AS INTEGER) AS CONVENIO FROM RDB$DATABASE) P "
                       "ON N.CONVENIO = P.CONVENIO "
                       "WHEN MATCHED AND N.%1 IS NULL THEN UPDATE SET %1 = :ATUAL, FIM_%1 = :FIM "
                       "WHEN NOT MATCHED THEN INSERT (CONVENIO, %1, FIM_%1) VALUES (P.CONVENIO, :ATUAL, :FIM)")
            .arg(coluna),
        {{QStringLiteral("ATUAL"), primeiro - 1}, {QStringLiteral("FIM"), ultimo}},
        {{QStringLiteral("SELECT 1 FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
          QStringLiteral("o plano %1 não está cadastrado").arg(convenio)}});
}

}  // namespace WS_UNIDADE
}  // namespace

std::vector<ResultadoImplantacao> ImplantaGuias(db::Database& principal, const LinhaImplantacao& linha)
{
    namespace d = WS_UNIDADE;
    using implantacao::recusa;
    const QString textoPlano = linha.campos.value(0).trimmed();
    const QString tipo = linha.campos.value(1).trimmed();
    const QString oque = QStringLiteral("guias %1 do plano %2").arg(tipo, textoPlano);
    if (linha.campos.size() > 4)
        return {recusa(oque, QStringLiteral("campos demais (4: plano | guia | primeiro número | último número)"))};
    bool ok = false;
    const int convenio = textoPlano.toInt(&ok);
    if (!ok || convenio <= 0)
        return {recusa(oque, QStringLiteral("o plano é o código de um plano cadastrado: \"%1\"").arg(textoPlano))};
    const auto contador = d::contadores().find(implantacao::semAcento(tipo).simplified());
    if (contador == d::contadores().end())
        return {recusa(oque, QStringLiteral("a guia é consulta, SP/SADT, internação, solicitação de internação ou "
                                            "honorário individual: \"%1\"").arg(tipo))};
    const QString textoPrimeiro = linha.campos.value(2).trimmed(), textoUltimo = linha.campos.value(3).trimmed();
    const std::optional<qint64> primeiro = d::numero(textoPrimeiro), ultimo = d::numero(textoUltimo);
    if (!primeiro)
        return {recusa(oque, QStringLiteral("o primeiro número tem de 1 a 15 algarismos: \"%1\"").arg(textoPrimeiro))};
    if (!ultimo)
        return {recusa(oque, QStringLiteral("o último número tem de 1 a 15 algarismos: \"%1\"").arg(textoUltimo))};
    if (*ultimo < *primeiro)
        return {recusa(oque, QStringLiteral("o último número (%1) vem antes do primeiro (%2)").arg(*ultimo).arg(*primeiro))};
    return {d::grava(principal, oque, convenio, contador->second, *primeiro, *ultimo)};
}
