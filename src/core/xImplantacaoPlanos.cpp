// A currency or a health plan of the set-up file (xImplantacaoPlanos.h): checked, then
// written in its own transaction; one already there is kept as it is.
#include "core/xImplantacaoPlanos.h"

#include <QRegularExpression>
#include <map>

#include "core/xImplantacaoCampos.h"
#include "core/xImplantacaoLinha.h"

namespace {
namespace WS_UNIDADE {

using implantacao::Campos;
using implantacao::Recusa;

const QString kMoedas = QStringLiteral("moedas");
const QString kPlanos = QStringLiteral("planos");
using implantacao::SmallintMaximo;

// A currency the fee tables count in (its first value, from 2000 on; the plan registry
// keeps its later values).
ResultadoImplantacao moeda(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("código"), QStringLiteral("nome"), QStringLiteral("valor em reais")});
    const QVariant codigo = c.inteiro(0, true, SmallintMaximo);
    const QString nome = c.texto(1, 40);
    const QVariant valor = c.decimal(2);
    return implantacao::incluiSeFalta(
        banco, QStringLiteral("moeda %1").arg(codigo.toString()), QStringLiteral("SELECT FIRST 1 1 FROM MOEDASTAB WHERE MOEDAS = :C"),
        {{QStringLiteral("C"), codigo}},
        QStringLiteral("INSERT INTO MOEDASTAB (A_CODMOE, MOEDAS, A_NOME, A_INICIO, A_FIM, A_VALOR) "
                       "VALUES (:C, :C, :NOME, TIMESTAMP '2000-01-01 00:00:00', TIMESTAMP '2100-12-31 00:00:00', :VALOR)"),
        {{QStringLiteral("NOME"), nome}, {QStringLiteral("VALOR"), valor}});
}

// The kinds of attendance a plan may cover, by the plan's column of each.
const std::map<QString, QString>& regimesDoPlano()
{
    static const std::map<QString, QString> regimes = {
        {QStringLiteral("ambulatorio"), QStringLiteral("AMBULATORIO")},
        {QStringLiteral("emergencia"), QStringLiteral("EMERGENCIA")},
        {QStringLiteral("internamento"), QStringLiteral("INTERNAMENTO")},
    };
    return regimes;
}

// What the TISS guides of a plan print and the file it is sent: the version of the TISS
// it is billed by, its ANS registration, the hospital's code at the operator and the
// TISS table its procedures are coded in (one the installation's TISS list holds).
void dadosTISS(const Campos& c, QVariantMap& valores, std::vector<implantacao::Exigido>& exigidos)
{
    const QString versao = c.texto(7, 10, false);
    static const QRegularExpression formatoVersao(QStringLiteral("^[0-9]\\.[0-9]{2}\\.[0-9]{2}$"));
    if (!versao.isEmpty() && !formatoVersao.match(versao).hasMatch())
        throw Recusa(QStringLiteral("%1 é como 3.05.00: \"%2\"").arg(c.nome(7), versao));
    const QString ans = c.texto(8, 6, false);
    static const QRegularExpression formatoANS(QStringLiteral("^[0-9]{6}$"));
    if (!ans.isEmpty() && !formatoANS.match(ans).hasMatch())
        throw Recusa(QStringLiteral("%1 tem 6 algarismos: \"%2\"").arg(c.nome(8), ans));
    const QString credenciado = c.texto(9, 15, false);
    const QString tabela = c.texto(10, 2, false);
    const auto poe = [&valores](const char* coluna, const QString& v) {
        valores.insert(QLatin1String(coluna), v.isEmpty() ? QVariant() : QVariant(v));
    };
    poe("VERSAO_SCHEMA", versao);
    poe("ANS", ans);
    poe("CODCRED", credenciado);
    poe("TABPROCTISS", tabela);
    if (!tabela.isEmpty())
        exigidos.push_back({QStringLiteral("SELECT 1 FROM TISS15 WHERE CODIGO = :TABPROCTISS"),
                            QStringLiteral("a tabela TISS %1 não está na lista das tabelas TISS").arg(tabela)});
}

// A health plan with the fee tables it charges by, the currency of its fees, the kinds
// of attendance it covers and what its TISS guides print; kind 13 is a private plan.
ResultadoImplantacao plano(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("código"), QStringLiteral("nome"), QStringLiteral("tipo"),
                       QStringLiteral("tabela de honorários"), QStringLiteral("tabela de taxas"), QStringLiteral("moeda"),
                       QStringLiteral("atende"), QStringLiteral("versão TISS"), QStringLiteral("registro ANS"),
                       QStringLiteral("código na operadora"), QStringLiteral("tabela TISS")});
    const QVariant codigo = c.inteiro(0);
    const QString nome = c.texto(1, 40);
    const QVariant tipo = c.inteiro(2, true, SmallintMaximo);
    const QVariant honorarios = c.inteiro(3, true, SmallintMaximo);
    const QVariant taxas = c.inteiro(4, false, SmallintMaximo);
    const QVariant moedaDoPlano = c.inteiro(5, false, SmallintMaximo);
    QVariantMap valores{{QStringLiteral("A_NOME"), nome},
                        {QStringLiteral("FROMCONVENIO"), tipo},
                        {QStringLiteral("TABHON"), honorarios},
                        {QStringLiteral("TABTAXA"), taxas},
                        {QStringLiteral("MOETABHON"), moedaDoPlano},
                        {QStringLiteral("MOETABTAXA"), moedaDoPlano},
                        {QStringLiteral("PARTICULAR"), tipo.toInt() == 13 ? QStringLiteral("S") : QStringLiteral("N")}};
    for (const QString& r : c.texto(6, 100, false).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto it = regimesDoPlano().find(implantacao::semAcento(r.trimmed()));
        if (it == regimesDoPlano().end())
            throw Recusa(QStringLiteral("atende ambulatório, emergência ou internamento: \"%1\"").arg(r.trimmed()));
        valores.insert(it->second, QStringLiteral("X"));
    }
    std::vector<implantacao::Exigido> exigidos;
    dadosTISS(c, valores, exigidos);
    QStringList colunas{QStringLiteral("CONVENIO")}, marcas{QStringLiteral(":CONVENIO")};
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        colunas << it.key();
        marcas << QLatin1Char(':') + it.key();
    }
    for (const auto& [coluna, tabela] : {std::pair{"TABHON", honorarios}, std::pair{"TABTAXA", taxas}})
        if (!tabela.isNull())
            exigidos.push_back({QStringLiteral("SELECT 1 FROM TABELAHON WHERE NUMERO = :%1").arg(QLatin1String(coluna)),
                                QStringLiteral("a tabela %1 não está cadastrada").arg(tabela.toString())});
    if (!moedaDoPlano.isNull())
        exigidos.push_back({QStringLiteral("SELECT FIRST 1 1 FROM MOEDASTAB WHERE MOEDAS = :MOETABHON"),
                            QStringLiteral("a moeda %1 não está cadastrada").arg(moedaDoPlano.toString())});
    return implantacao::incluiSeFalta(
        banco, QStringLiteral("plano %1").arg(codigo.toString()), QStringLiteral("SELECT 1 FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
        {{QStringLiteral("CONVENIO"), codigo}},
        QStringLiteral("INSERT INTO CONVENIO (%1) VALUES (%2)").arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
        valores, exigidos);
}

}  // namespace WS_UNIDADE
}  // namespace

QStringList SecoesImplantacaoPlanos()
{
    namespace d = WS_UNIDADE;
    return {d::kMoedas, d::kPlanos};
}

std::vector<ResultadoImplantacao> ImplantaPlano(db::Database& principal, const LinhaImplantacao& linha)
{
    namespace d = WS_UNIDADE;
    return {linha.secao == d::kMoedas ? d::moeda(principal, linha) : d::plano(principal, linha)};
}
