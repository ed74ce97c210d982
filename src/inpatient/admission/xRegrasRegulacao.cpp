/*
 * Gathers the starting values of a regulation request from an attendance and its latest records,
 * and decides whether an existing request may be changed. PadraoRegulacao runs one query per
 * source through leLinha, and each callback adds its columns to one shared map, so a source with
 * no row leaves its keys out. Rich text passes through textoPlano and the temperature through
 * NumeroRegulacao before being stored. RecusaMudarRegulacao applies the discharge rule first and
 * then leaves authorship to RecusaOutroAutor.
 */
#include "inpatient/admission/xRegrasRegulacao.h"

#include "inpatient/admission/xRegrasAdmissao.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/richtext/PlainText.h"
#include "platform/util/Currency.h"

namespace {
namespace WS_UNIDADE {

// Rich or plain text of a column as plain text, line breaks kept.
QString textoPlano(const QVariant& valor)
{
    // A null column ends here as an empty text, which the callers can test with isEmpty().
    if (valor.isNull())
        return {};
    // Bytes go to the converter untouched; anything else becomes text and is encoded as UTF-8, so
    // plainTextOfRtf is given bytes either way.
    const QByteArray bytes = valor.typeId() == QMetaType::QByteArray ? valor.toByteArray() : valor.toString().toUtf8();
    return richtext::plainTextOfRtf(bytes);
}

// Hands at most the first row to `usa`, which has to read its values there, because the statement
// is closed right after it returns. With no row `usa` is not called. The query must name its
// parameter `codigocps`.
void leLinha(db::Database& banco, const QString& sql, int codigocps, const std::function<void(db::Statement&)>& usa)
{
    db::Statement st(banco);
    st.setSql(sql);
    st.param(QStringLiteral("codigocps")).setValue(codigocps);
    st.execute();
    if (st.next()) {
        usa(st);
        st.close();
    }
}

}  // namespace WS_UNIDADE
}  // namespace

QVariantMap PadraoRegulacao(db::Database& banco, int codigocps)
{
    namespace d = WS_UNIDADE;
    QVariantMap v;
    d::leLinha(banco,
               QStringLiteral("SELECT ATENDIMENTO, DIAGNOSTICO, PESO, A_CID FROM CPS1 WHERE CODIGOCPS = :codigocps"),
               codigocps, [&v](db::Statement& st) {
                   // The CPS1 columns are added only when they hold something, so a key that comes
                   // from this query is never null.
                   const QString queixa = d::textoPlano(st.value(QStringLiteral("ATENDIMENTO")));
                   if (!queixa.isEmpty())
                       v.insert(QStringLiteral("QUEIXAPACIENTE"), queixa);
                   const QString diagnostico = d::textoPlano(st.value(QStringLiteral("DIAGNOSTICO")));
                   if (!diagnostico.isEmpty())
                       v.insert(QStringLiteral("DIAGNOSTICO"), diagnostico);
                   if (!st.value(QStringLiteral("PESO")).isNull())
                       v.insert(QStringLiteral("PESO"), st.value(QStringLiteral("PESO")));
                   if (!st.value(QStringLiteral("A_CID")).toString().isEmpty())
                       v.insert(QStringLiteral("CID"), st.value(QStringLiteral("A_CID")).toString());
               });
    // Takes only the newest vital signs record. Unlike the CPS1 columns above, a null measure is
    // added as a null QVariant, so its key exists; only PA is left out when either half is
    // missing.
    d::leLinha(banco,
               QStringLiteral("SELECT FIRST 1 TEMPERATURA, FR, FC, SO2, PAS, PAD, GLICEMIA FROM EVOLUCAOENF "
                              "WHERE CODIGOCPS = :codigocps AND TIPO=7 AND CONTEUDO='SINAIS VITAIS' "
                              "ORDER BY DATAHORA DESC"),
               codigocps, [&v](db::Statement& st) {
                   const auto texto = [&st](const char* c) {
                       const QVariant x = st.value(QString::fromLatin1(c));
                       return x.isNull() ? QVariant() : QVariant(x.toString());
                   };
                   // The temperature as the users write it, with a decimal comma.
                   const QVariant t = st.value(QStringLiteral("TEMPERATURA"));
                   // The null test comes first because NumeroRegulacao would turn a null into 0,
                   // printed as "0,0". One decimal is kept: 38 gives "38,0".
                   v.insert(QStringLiteral("TEMP"), t.isNull() ? QVariant()
                                                               : QVariant(QString::number(NumeroRegulacao(t), 'f', 1)
                                                                              .replace(QLatin1Char('.'), QLatin1Char(','))));
                   v.insert(QStringLiteral("FR"), texto("FR"));
                   v.insert(QStringLiteral("FC"), texto("FC"));
                   v.insert(QStringLiteral("SAT"), texto("SO2"));
                   v.insert(QStringLiteral("HGT"), texto("GLICEMIA"));
                   // 120 and 80 give "120x80"; "120x100" is exactly seven characters, and anything
                   // longer is cut.
                   if (!st.value(QStringLiteral("PAS")).isNull() && !st.value(QStringLiteral("PAD")).isNull())
                       v.insert(QStringLiteral("PA"), (st.value(QStringLiteral("PAS")).toString() + QLatin1Char('x') +
                                                       st.value(QStringLiteral("PAD")).toString())
                                                          .left(7));
               });
    // Records whose TIPOMED is neither null nor '0' are passed over, even when they are newer.
    d::leLinha(banco,
               QStringLiteral("SELECT FIRST 1 CONTEUDO FROM EVOLUCAOENF WHERE CODIGOCPS = :codigocps AND TIPO=2 "
                              "AND ((TIPOMED IS NULL) OR (TIPOMED='0')) ORDER BY DATAHORA DESC"),
               codigocps, [&v](db::Statement& st) {
                   v.insert(QStringLiteral("EVOLUCAOPACIENTE"), d::textoPlano(st.value(QStringLiteral("CONTEUDO"))));
               });
    d::leLinha(banco,
               QStringLiteral("SELECT FIRST 1 HISTORICO FROM ADMISSAOMEDICA WHERE CODIGOCPS = :codigocps "
                              "ORDER BY DATA DESC"),
               codigocps, [&v](db::Statement& st) {
                   // The cut to 3000 counts characters of the plain text, after the conversion, so
                   // markup does not use up the limit.
                   v.insert(QStringLiteral("ADMISSAO"),
                            d::textoPlano(st.value(QStringLiteral("HISTORICO"))).left(3000));
               });
    d::leLinha(banco,
               QStringLiteral("SELECT FIRST 1 RESULTADO FROM PROTOCOLOSMEDICOS WHERE (TIPO=3) AND "
                              "(CODIGOCPS = :codigocps) ORDER BY DATA DESC"),
               codigocps, [&v](db::Statement& st) {
                   const QVariant r = st.value(QStringLiteral("RESULTADO"));
                   v.insert(QStringLiteral("ESCALA_GLASGOW"), r.isNull() ? QVariant() : QVariant(r.toString()));
               });
    return v;
}

QString RecusaMudarRegulacao(db::Database& banco, int codigocps, int user1, int usuario, const QString& nomeUsuario,
                             bool excluir)
{
    // A filled DATASAIDA refuses before authorship is looked at, so even the author is stopped,
    // and the same message serves for changing and deleting.
    if (!db::scalar(banco, QStringLiteral("SELECT DATASAIDA FROM CPS1 WHERE CODIGOCPS = :CODIGOCPS"),
                    {{QStringLiteral("CODIGOCPS"), codigocps}})
             .isNull())
        return QStringLiteral("Paciente Encontra-se de Alta!. Proibida Alterar");
    // The author passes without a further query; `excluir` matters only on this path.
    if (user1 != usuario)
        return RecusaOutroAutor(banco, user1, nomeUsuario, excluir);
    return {};
}

QString TextoAmbulancia(const QString& codigo)
{
    // The comparison is exact, with no trimming: "1 " gives an empty text.
    if (codigo == QLatin1String("1"))
        return QStringLiteral("1 - BASICA");
    if (codigo == QLatin1String("2"))
        return QStringLiteral("2 - AVANÇADA");
    return {};
}

double NumeroRegulacao(const QVariant& valor)
{
    if (valor.canConvert<util::Currency>() && valor.typeId() == QMetaType::fromType<util::Currency>().id())
        return valor.value<util::Currency>().toDouble();
    return valor.toDouble();
}
