#include "billing/pricing/xApelidoProc.h"

#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

namespace conta {
namespace {
namespace WS_UNIDADE {

QVariant consulta(TDados& d, const QString& sql, const QVariantMap& parametros)
{
    return db::scalar(*d.conexoes().Fatura, sql, parametros, d.conexoes().TransFatura);
}

// A SUS plan whose fee table is of the SUS kind sends the SUS group in front of the code.
QString codigoSUS(TDados& d, const QString& codigo)
{
    db::DataSet& plano = *d.Convenio;
    db::DataSet& tabela = *d.TabelaHon;
    if (!tabela.active())
        tabela.open();
    const int tabhon = plano.field(QStringLiteral("TABHON")).asInteger();
    if (!tabela.locate(QStringLiteral("NUMERO"), tabhon)
        || tabela.field(QStringLiteral("PADRAO")).asString() != QLatin1String("8"))
        return codigo;
    const QVariant sus = consulta(d,
                                  QStringLiteral("SELECT FIRST 1 COALESCE(GRUPOSUS, '') || A_CODAMB FROM SERVICOS "
                                                 "WHERE A_CODAMB = :C AND TABELA = :T"),
                                  {{"C", codigo}, {"T", tabhon}});
    return sus.isNull() ? codigo : sus.toString();
}

QString apelidoDoPlano(TDados& d, const QString& codigo, int plano)
{
    const QString planos = QStringLiteral(" AND (CONVENIO IS NULL OR CONVENIO = 0 OR CONVENIO = :CONV) "
                                          "ORDER BY CASE WHEN CONVENIO = :CONV THEN 0 WHEN CONVENIO = 0 THEN 1 ELSE 2 END");
    const QVariantMap parametros{{"C", codigo}, {"CONV", plano}};
    QVariant apelido;
    try {
        apelido = consulta(d,
                           QStringLiteral("SELECT FIRST 1 A_CODAMB2 FROM APELIDOCODAMB WHERE ((A_CODAMB1 = :C AND "
                                          "COALESCE(A_CODAMBFINAL, '') = '') OR (A_CODAMB1 <= :C AND A_CODAMBFINAL >= :C))")
                               + planos,
                           parametros);
    } catch (const db::EngineError&) {
        // Databases that predate the ranges know only single codes.
        apelido = consulta(d, QStringLiteral("SELECT FIRST 1 A_CODAMB2 FROM APELIDOCODAMB WHERE A_CODAMB1 = :C") + planos,
                           parametros);
    }
    return apelido.isNull() ? codigo : apelido.toString();
}

bool ehConsulta(const QString& codigo)
{
    return codigo == QLatin1String("00010014") || codigo == QLatin1String("10101012")
           || codigo == QLatin1String("01010014");
}

}  // namespace WS_UNIDADE
}  // namespace

QString ApelidoProc(TDados& d, const QString& codigoamb)
{
    db::DataSet& plano = *d.Convenio;
    if (plano.field(QStringLiteral("EXIBIRCODTUSS")).asString() == QLatin1String("S")
        || plano.field(QStringLiteral("PACOTE")).asString() == QLatin1String("S"))
        return codigoamb;
    if (plano.field(QStringLiteral("FROMCONVENIO")).asInteger() == 10)
        return WS_UNIDADE::codigoSUS(d, codigoamb);

    const int convenio = plano.field(QStringLiteral("CONVENIO")).asInteger();
    QString resultado = WS_UNIDADE::apelidoDoPlano(d, codigoamb, convenio);
    if (plano.field(QStringLiteral("CODESPECIALIDADE")).asString() == QLatin1String("S")
        && d.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger() == 1 && WS_UNIDADE::ehConsulta(codigoamb)) {
        db::DataSet& itens = *d.CPS2;
        QString especialidade;
        if (itens.active() && !itens.isEmpty())
            especialidade = itens.field(QStringLiteral("ESPECIALIDADE")).asString().trimmed();
        if (especialidade.isEmpty())
            especialidade = d.CPS1->field(QStringLiteral("ESPECIALIDADE")).asString().trimmed();
        const QVariant daEspecialidade =
            WS_UNIDADE::consulta(d,
                     QStringLiteral("SELECT FIRST 1 CODIGOAMB FROM ESPECCONVENIO WHERE CONVENIO = :CONV AND "
                                    "ESPECIALIDADE = :E AND COALESCE(CODIGOAMB, '') <> '' ORDER BY INDICE"),
                     {{"CONV", convenio}, {"E", especialidade}});
        if (!daEspecialidade.isNull())
            resultado = daEspecialidade.toString();
    }
    return resultado;
}

QString ApelidoProcTUSS(TDados& d, const QString& codigoamb, const QString& TipoCodNome, int Convenio,
                        const QString& TabOrigem, const QDateTime& Data, const QString& Descricao)
{
    if (Convenio <= 0 || codigoamb.isEmpty())
        return {};
    db::DataSet& tuss = *d.SP_TUSSCODNOME;
    tuss.close();
    tuss.param(QStringLiteral("COD_AMB")).setValue(codigoamb);
    tuss.param(QStringLiteral("CodCONVENIO")).setValue(Convenio);
    tuss.param(QStringLiteral("TIPOTABORIGEM")).setValue(TabOrigem);
    // The day only, as the procedure has always been given it.
    tuss.param(QStringLiteral("DATA")).setValue(QDateTime(Data.date(), QTime(0, 0)));
    tuss.open();
    const bool nome = TipoCodNome == QLatin1String("N");
    if (!tuss.isEmpty()) {
        const QString codigo = tuss.field(QStringLiteral("CODAMBTUSS")).asString();
        const QString descricao = tuss.field(QStringLiteral("DESCRICAO")).asString();
        if (!codigo.isEmpty() || !descricao.isEmpty())
            return nome ? descricao : codigo;
    }
    if (TipoCodNome == QLatin1String("C"))
        return codigoamb;
    return nome ? Descricao : QString();
}

}  // namespace conta
