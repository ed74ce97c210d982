// The inpatient other-expenses guide's lines: per selected treatment period its heading,
// its fee, rental, gas and daily-rate items and its materials and drugs, by the account
// window's choices, in the older inpatient layout or the 3.02.00 one.
#include <QDateTime>
#include <QHash>
#include <QVariantMap>

#include "billing/tiss_guides/xEscolhasDespesasInternacao.h"
#include "billing/tiss_guides/xGuiaOutrasDespesas.h"
#include "billing/tiss_guides/xNumeroGuiaImpresso.h"
#include "billing/tiss_guides/xRegrasGuiaSADT.h"
#include "core/xParametros.h"
#include "core/xPrecoMatMed.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/util/BrFormat.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

QString param(const char* chave)
{
    QString v;
    BuscaParametro(QString::fromLatin1(chave), v);
    return v;
}

bool sim(const char* chave)
{
    return param(chave).trimmed().toUpper() == QLatin1String("S");
}

QString campoDe(db::DataSet& ds, const char* campo)
{
    db::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QString::fromLatin1(campo)) : nullptr;
    return f ? f->asString() : QString();
}

QString dia(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString horaDe(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().time().toString(QStringLiteral("hh:mm"));
}

QString reais(const util::Currency& c)
{
    return util::formatFloat(QStringLiteral("#,##0.00"), c.toDouble());
}

util::Currency dinheiro(const QVariant& v)
{
    return v.isNull() ? util::Currency() : util::Currency::fromDouble(v.toDouble());
}

// Every row of a bound query, by column name.
std::vector<QVariantMap> linhasDe(TDados& d, const QString& sql, const QVariantMap& valores)
{
    db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
    q.setSql(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q.param(it.key()).setValue(it.value());
    q.execute();
    std::vector<QVariantMap> r;
    while (q.next()) {
        QVariantMap linha;
        const auto& colunas = q.columns();
        for (int i = 0; i < int(colunas.size()); ++i)
            linha.insert(colunas[size_t(i)].name.toUpper(), q.value(i));
        r.push_back(std::move(linha));
    }
    return r;
}

QString s(const QVariantMap& r, const char* c)
{
    return r.value(QString::fromLatin1(c)).toString();
}

// The charge state and interval of the window, as conditions on the alias `t`, with their
// values bound.
QString condicoes(const EscolhasDespesasInternacao& e, const QString& t, QVariantMap& valores)
{
    using C = EscolhasDespesasInternacao::Cobranca;
    QString w;
    switch (e.cobranca) {
    case C::Sim: w += QStringLiteral(" AND COALESCE(TRIM(%1.COBRAR), '') IN ('S', '')").arg(t); break;
    case C::Nao: w += QStringLiteral(" AND %1.COBRAR = 'N'").arg(t); break;
    case C::Honorario: w += QStringLiteral(" AND %1.COBRAR = 'H'").arg(t); break;
    case C::Bloqueado: w += QStringLiteral(" AND %1.COBRAR = 'B'").arg(t); break;
    case C::SemHonorario: w += QStringLiteral(" AND COALESCE(TRIM(%1.COBRAR), '') IN ('S', 'H', '')").arg(t); break;
    case C::Todos: break;
    }
    if (!e.imprimirTudo) {
        w += QStringLiteral(" AND %1.A_DATA + CAST(%1.A_HORA AS TIME) BETWEEN :INICIO AND :FIM").arg(t);
        valores.insert(QStringLiteral("INICIO"), e.inicio);
        valores.insert(QStringLiteral("FIM"), e.fim);
    }
    return w;
}

}  // namespace WS_UNIDADE
}  // namespace

void GuiaOutrasDespesas::calculaInternacao(const EscolhasDespesasInternacao& e)
{
    using namespace WS_UNIDADE;
    apelidos_.esquece();
    linhas_.clear();
    totais_ = {};
    filme_.reset();
    numerosPeriodo_.clear();
    fimMaisTardio_.clear();
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    db::DataSet& empresa = *d_.Empresas;
    const bool novo = layout_ == LayoutDespesas::Internacao030200;
    tipo_ = plano.field(QStringLiteral("FROMCONVENIO")).asInteger();
    ocultaLogo_ = IniConfig && IniConfig->readString(QStringLiteral("tiss"), QStringLiteral("ocultalogo"), QStringLiteral("0"))
                                   == QLatin1String("1");
    // Box 3, once.
    const QVariant codcred = plano.field(QStringLiteral("CODCRED")).value();
    codigoContratado_ = codcred.isNull() ? campoDe(empresa, "CNPJ") : codcred.toString();
    if (tipo_ == 2 || tipo_ == 18) {
        const QString interno = IniConfig ? IniConfig->readString(QStringLiteral("cps"), QStringLiteral("bradescoint")) : QString();
        if (!interno.isEmpty())
            codigoContratado_ = interno;
    }
    // The selected periods, each bound.
    QVariantMap vPeriodos{{"CODIGOINT", e.codigoint}};
    QStringList marcas;
    for (size_t i = 0; i < e.periodos.size(); ++i) {
        const QString nome = QStringLiteral("P%1").arg(i);
        marcas << QLatin1Char(':') + nome;
        vPeriodos.insert(nome, e.periodos[i]);
    }
    if (marcas.isEmpty())
        return;
    const std::vector<QVariantMap> periodos = linhasDe(
        d_,
        QStringLiteral("SELECT INTER2.TRATAMENTO, INTER2.CONVENIO, INTER2.A_DATAFIM, INTER2.A_HORAFIM, INTER2.A_GUIA, "
                       "TRATAMENTO.NOME FROM INTER2 JOIN TRATAMENTO ON (TRATAMENTO.TRATAMENTO = INTER2.TRATAMENTO)\n"
                       "WHERE INTER2.CODIGOINT = :CODIGOINT AND INTER2.INTER2NO IN (%1)\n"
                       "ORDER BY INTER2.A_DATA, INTER2.A_HORA, INTER2.A_VIA")
            .arg(marcas.join(QStringLiteral(", "))),
        vPeriodos);
    // The latest end: the first period whose end date is the greatest.
    QDateTime maior;
    for (const QVariantMap& p : periodos) {
        const QDateTime fimP = p.value(QStringLiteral("A_DATAFIM")).toDateTime();
        if (!p.value(QStringLiteral("A_DATAFIM")).isNull() && (!maior.isValid() || fimP.date() > maior.date())) {
            maior = fimP;
            fimMaisTardio_ = dia(p.value(QStringLiteral("A_DATAFIM"))) + QLatin1Char(' ') + horaDe(p.value(QStringLiteral("A_HORAFIM")));
        }
    }
    // Kinds the guide never lists, those the window left unticked, and the package when the
    // plan takes it out.
    QStringList fora{QStringLiteral("H"), QStringLiteral("R"), QStringLiteral("Q"), QStringLiteral("U"), QStringLiteral("M"),
                     QStringLiteral("V"), QStringLiteral("O"), QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("B"),
                     QStringLiteral("C"), QStringLiteral("E")};
    for (const char* t : {"A", "D", "G", "N", "T", "X"})
        if (!e.tipos.contains(QString::fromLatin1(t)))
            fora << QString::fromLatin1(t);
    const QString convenio = campoDe(plano, "CONVENIO");
    const bool retiraPacote =
        e.retiraPacote ? *e.retiraPacote
                       : BuscaParametroSistema(QStringLiteral("CONVENIO") + convenio, QStringLiteral("RetiraPacoteOutraDespInt"))
                                 .trimmed()
                             == QLatin1String("S");
    if (retiraPacote)
        fora << QStringLiteral("X");
    QStringList foraMarcas;
    QVariantMap vFora;
    for (int i = 0; i < fora.size(); ++i) {
        foraMarcas << QStringLiteral(":K%1").arg(i);
        vFora.insert(QStringLiteral("K%1").arg(i), fora[i]);
    }
    const bool materiaisMarcados = e.tipos.contains(QStringLiteral("X"));
    const bool generico = campoDe(plano, "PAGTGENERICO").trimmed() == QLatin1String("S") && sim("ImprimirNomeGenerico");
    const bool marcaMat = campoDe(empresa, "MARCAMAT").trimmed() == QLatin1String("S");
    const bool marcaMed = campoDe(empresa, "MARCAMED").trimmed() == QLatin1String("S");
    const QString codMat = campoDe(plano, "CODMAT").trimmed();
    const QString tabMat = campoDe(plano, "TABMAT").trimmed();
    const QString tabMed = campoDe(plano, "TABMED").trimmed();
    const QString petrobras = param("CodMatIntPetrobras");
    const bool apelido = sim("ExibirApelidoMatMedFTiss");
    const bool codigoNaFrente = sim("ImprimirCodTissGeral") || (tipo_ == 4 && sim("GeapCodAntNomeOutDep"));
    db::Database& banco = *d_.conexoes().Fatura;
    const QString codigoFilme = param("FilmeMediservice");
    QHash<QString, QVariantMap> convCache;

    for (size_t p = 0; p < periodos.size(); ++p) {
        const QVariantMap& periodo = periodos[p];
        // The period's guide number: its own, else the attendance's.
        DadosNumeroGuia n;
        n.tipoConvenio = tipo_ == 12 ? 0 : tipo_;
        n.aGuia = periodo.value(QStringLiteral("A_GUIA")).isNull() ? campoDe(cps, "A_GUIA") : s(periodo, "A_GUIA");
        n.codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
        n.codcred = campoDe(plano, "CODCRED");
        n.matricula = campoDe(cps, "MATRICULA");
        n.numeraGuiaUnimed = param("NumeraGuiaIntUnimed");
        n.numeraGuiaConab = param("NumeraGuiaTissConab");
        numerosPeriodo_.push_back(NumeroGuiaImpresso(n, VarianteNumeroGuia::OutrasDespesas));
        QVariantMap valores{{"CODIGOINT", e.codigoint}, {"TRATAMENTO", periodo.value(QStringLiteral("TRATAMENTO"))}};
        QVariantMap vItens = valores;
        for (auto it = vFora.begin(); it != vFora.end(); ++it)
            vItens.insert(it.key(), it.value());
        const QString filtroItens = condicoes(e, QStringLiteral("INTER3"), vItens);
        const std::vector<QVariantMap> itens = linhasDe(
            d_,
            QStringLiteral("SELECT INTER3.A_DATA, INTER3.A_HORA, INTER3.CODIGOAMB, INTER3.CODIGOSERV, INTER3.QUANTIDADE, "
                           "INTER3.VALOR, INTER3.DHE, SERVICOS.A_NOME, SERVICOS.A_TIPO, SERVICOS.TABPADRAOTISS\n"
                           "FROM INTER3 JOIN SERVICOS ON (SERVICOS.CODIGOSERV = INTER3.CODIGOSERV)\n"
                           "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = INTER3.A_MEDICOS)\n"
                           "WHERE INTER3.CODIGOINT = :CODIGOINT AND INTER3.TRATAMENTO = :TRATAMENTO\n"
                           "AND COALESCE(SERVICOS.A_TIPO, '') NOT IN (%1)%2\n"
                           "ORDER BY SERVICOS.ORDEM, SERVICOS.A_NOME, MEDICOS.ESPECIAL, INTER3.A_MEDICOS, INTER3.DHE, INTER3.INTER3NO")
                .arg(foraMarcas.join(QStringLiteral(", ")), filtroItens),
            vItens);
        QVariantMap vMat = valores;
        const QString filtroMat = condicoes(e, QStringLiteral("INTER32"), vMat);
        const std::vector<QVariantMap> materiais =
            materiaisMarcados
                ? linhasDe(d_,
                           QStringLiteral("SELECT INTER32.A_DATA, INTER32.A_HORA, INTER32.CODIGOMM, INTER32.QUANTIDADE, "
                                          "INTER32.TOTAL, MATMED.A_NOME, MATMED.A_CODAMB, MATMED.A_LABO, MATMED.SIMPRO, "
                                          "MATMED.TISSBRAS, MATMED.TISSBRASG, MATMED.TUSS, MATMED.ANVISA, MATMED.UNIDADE_MEDIDA\n"
                                          "FROM INTER32 JOIN MATMED ON (MATMED.CODIGOMM = INTER32.CODIGOMM)\n"
                                          "WHERE INTER32.CODIGOINT = :CODIGOINT AND INTER32.TRATAMENTO = :TRATAMENTO\n"
                                          "AND COALESCE(TRIM(INTER32.COBRAR), '') IN ('S', '')%1\n"
                                          "ORDER BY MATMED.A_CODAMB, MATMED.A_NOME, INTER32.CODIGOMM, INTER32.INTER3NO")
                               .arg(filtroMat),
                           vMat)
                : std::vector<QVariantMap>{};
        // The period's heading, when the period has anything to print.
        if (!itens.empty() || !materiais.empty()) {
            LinhaDespesa t;
            t.tratamento = true;
            t.periodo = int(p);
            t.descricao = s(periodo, "NOME");
            linhas_.push_back(t);
        }
        for (const QVariantMap& r : itens) {
            LinhaDespesa l;
            l.periodo = int(p);
            const QString codigoamb = s(r, "CODIGOAMB").trimmed();
            l.codigo = d_.MascaraCodAmb(apelidos_.ApelidoProc(d_, codigoamb));
            if (tipo_ == 37 && sim("MasterMed10OutrasDesp"))
                l.codigo = QStringLiteral("97.") + l.codigo;
            if (tipo_ == 5 && sim("Cassi9OutrasDesp") && !l.codigo.startsWith(QLatin1Char('5')))
                l.codigo = QStringLiteral("1.") + l.codigo;
            if (tipo_ == 16 && sim("Fachesf9OutrasDesp"))
                l.codigo = QStringLiteral("0.") + l.codigo;
            const util::Currency valor = dinheiro(r.value(QStringLiteral("VALOR")));
            const int quantidade = r.value(QStringLiteral("QUANTIDADE")).toInt();
            l.quantidade = s(r, "QUANTIDADE");
            l.unitario = quantidade > 0 ? reais(valor / quantidade) : QString();
            l.valorTotal = reais(valor);
            l.descricao = s(r, "A_NOME");
            l.data = dia(r.value(QStringLiteral("A_DATA")));
            l.horaInicial = l.horaFinal = horaDe(r.value(QStringLiteral("A_HORA")));
            const QString tipo = s(r, "A_TIPO").trimmed();
            if (tipo == QLatin1String("G") || tipo == QLatin1String("N")) {
                l.cd = QStringLiteral("1");
                totais_.gases += valor;
            } else if (tipo == QLatin1String("D")) {
                l.cd = QStringLiteral("5");
                totais_.diarias += valor;
            } else if (tipo == QLatin1String("A")) {
                l.cd = QStringLiteral("6");
                totais_.alugueis += valor;
            } else {
                l.cd = novo ? QStringLiteral("7") : QStringLiteral("4");
                totais_.taxas += valor;
            }
            l.tabela = s(r, "TABPADRAOTISS").trimmed();
            if (l.tabela.isEmpty()) {
                const auto t = linhasDe(d_,
                                        QStringLiteral("SELECT FIRST 1 TISS15.CODIGO FROM SERVICOS\n"
                                                       "JOIN TABELAHON ON (TABELAHON.NUMERO = SERVICOS.TABELA)\n"
                                                       "JOIN TISS15 ON (TISS15.CODIGO = TABELAHON.PADRAOTISS)\n"
                                                       "WHERE SERVICOS.CODIGOSERV = :CODIGOSERV"),
                                        {{"CODIGOSERV", r.value(QStringLiteral("CODIGOSERV"))}});
                if (!t.empty())
                    l.tabela = s(t.front(), "CODIGO");
            }
            if (s(r, "DHE").trimmed() == QLatin1String("S"))
                l.fator = tipo_ == 32 ? QStringLiteral("1,3") : tipo_ == 3 ? QStringLiteral("130%") : QStringLiteral("30%");
            else if (novo)
                l.fator = kFatorNeutroGuia;
            linhas_.push_back(std::move(l));
        }
        const QString convPeriodo = s(periodo, "CONVENIO").isEmpty() ? convenio : s(periodo, "CONVENIO");
        for (size_t i = 0; i < materiais.size();) {
            const int produto = materiais[i].value(QStringLiteral("CODIGOMM")).toInt();
            const bool junta = novo || e.condensaMatMed;
            size_t j = i + 1;
            while (junta && j < materiais.size() && materiais[j].value(QStringLiteral("CODIGOMM")).toInt() == produto)
                ++j;
            const bool fundida = e.condensaMatMed;   // the older layout's merged line
            LinhaDespesa l;
            l.material = true;
            l.periodo = int(p);
            QString descricao;
            int quantidade = 0;
            util::Currency soma;
            GrupoMatMedSADT classe = GrupoMatMedSADT::Materiais;
            QVariantMap conv;
            for (size_t k = i; k < j; ++k) {
                const QVariantMap& r = materiais[k];
                const util::Currency total = dinheiro(r.value(QStringLiteral("TOTAL")));
                const QString tuss = s(r, "TUSS").trimmed();
                const QString tissbras = s(r, "TISSBRAS").trimmed();
                const QString labo = s(r, "A_LABO").trimmed();
                classe = GrupoMatMedDoCodigo(novo ? LayoutSADT::Tiss030001 : LayoutSADT::Antigo, s(r, "A_CODAMB"));
                const bool droga = classe == GrupoMatMedSADT::Medicamentos;
                descricao = s(r, "A_NOME").trimmed();
                if (novo && generico)
                    descricao = NomeBrasindice(banco, produto, QStringLiteral("N"), QStringLiteral("N"));
                if (!novo && !droga && marcaMat && !labo.isEmpty())
                    descricao += QStringLiteral(", ") + labo;
                if (droga) {
                    l.codigo = tuss.isEmpty() ? s(r, "TISSBRAS") : s(r, "TUSS");
                    totais_.medicamentos += total;
                    if (novo)
                        l.tabela = tabMed.isEmpty() ? QStringLiteral("05") : tabMed;
                    else
                        l.tabela = fundida == !tuss.isEmpty() ? QStringLiteral("20") : QStringLiteral("00");
                    if (marcaMed) {
                        if (generico && !novo) {
                            descricao = NomeBrasindice(banco, produto, QStringLiteral("S"), QStringLiteral("S")).trimmed();
                        } else {
                            if (!labo.isEmpty() && !descricao.contains(labo))
                                descricao += QStringLiteral(", ") + labo;
                            if (!novo && !tissbras.isEmpty() && !descricao.contains(tissbras))
                                descricao += QStringLiteral(", Cod. TISS:") + tissbras;
                        }
                    }
                } else if (novo) {
                    l.codigo = tuss.isEmpty() ? s(r, "SIMPRO") : s(r, "TUSS");
                    if (classe == GrupoMatMedSADT::Opme)
                        totais_.opme += total;
                    else
                        totais_.materiais += total;
                    l.tabela = !tabMat.isEmpty() ? tabMat : r.value(QStringLiteral("SIMPRO")).isNull() ? QStringLiteral("95")
                                                                                                      : QStringLiteral("12");
                } else {
                    l.codigo = s(r, "SIMPRO");
                    totais_.materiais += total;
                    if (l.codigo.isEmpty())
                        l.codigo = MascaraCodAmb(tipo_ == 30 && !petrobras.isEmpty() ? petrobras
                                                 : codMat.isEmpty()                  ? s(r, "A_CODAMB").trimmed()
                                                                                     : codMat);
                    l.tabela = fundida == !tuss.isEmpty() ? QStringLiteral("19") : QStringLiteral("00");
                }
                // The plan's data of the product, read once per run.
                const QString chaveConv = convPeriodo + QLatin1Char('/') + QString::number(produto);
                auto achado = convCache.find(chaveConv);
                if (achado == convCache.end()) {
                    const auto convs = linhasDe(d_,
                                                QStringLiteral("SELECT FIRST 1 MC.CODTISS, MC.NOVONOME, MC.TABELA, MC.A_CODAMB\n"
                                                               "FROM MATMEDCONV MC JOIN MATMED ON (MATMED.CODIGOMM = MC.CODIGOMM)\n"
                                                               "WHERE MC.CONVENIO = :CONVENIO AND MC.CODIGOMM = :CODIGOMM "
                                                               "ORDER BY MATMED.A_NOME"),
                                                {{"CONVENIO", convPeriodo}, {"CODIGOMM", produto}});
                    achado = convCache.insert(chaveConv, convs.empty() ? QVariantMap{} : convs.front());
                }
                conv = *achado;
                if (!conv.isEmpty()) {
                    const QString codtiss = s(conv, "CODTISS").trimmed();
                    if (novo) {
                        if (!codtiss.isEmpty() && codtiss != QLatin1String("0000000000"))
                            l.codigo = codtiss;
                        if (tipo_ == 6)
                            l.codigo = QStringLiteral("00") + l.codigo;
                        if (!s(conv, "NOVONOME").trimmed().isEmpty())
                            descricao = s(conv, "NOVONOME").trimmed();
                        const QString g = s(conv, "A_CODAMB").trimmed();
                        if (!codtiss.isEmpty() && (g == QLatin1String("72140011") || g == QLatin1String("72000002")))
                            l.tabela = QStringLiteral("00");
                    } else {
                        l.codigo = codtiss;
                        if (!fundida || !s(conv, "TABELA").trimmed().isEmpty())
                            l.tabela = s(conv, "TABELA");
                        if (tipo_ == 6)
                            l.codigo = QStringLiteral("00") + l.codigo;
                        if (apelido && !s(conv, "NOVONOME").trimmed().isEmpty()) {
                            descricao = s(conv, "NOVONOME");
                            if (!codtiss.isEmpty() && !descricao.contains(codtiss))
                                descricao += QStringLiteral(", Cod. TISS:") + codtiss;
                        }
                    }
                }
                quantidade += r.value(QStringLiteral("QUANTIDADE")).toInt();
                soma += total;
            }
            const QVariantMap& ultimo = materiais[j - 1];
            if (tipo_ == 5 && l.codigo.startsWith(QLatin1Char('0'))) {
                if (novo)
                    l.codigo = QStringLiteral("1") + l.codigo;
                else if (sim("Cassi9MatMed"))
                    l.codigo = QStringLiteral("1.") + l.codigo;
            }
            l.cd = classe == GrupoMatMedSADT::Medicamentos ? QStringLiteral("2")
                   : classe == GrupoMatMedSADT::Opme       ? QStringLiteral("8")
                                                           : QStringLiteral("3");
            if (classe == GrupoMatMedSADT::Opme && s(ultimo, "TUSS").trimmed().isEmpty())
                l.anvisa = s(ultimo, "ANVISA");
            if (novo)
                l.unidade = s(ultimo, "UNIDADE_MEDIDA");
            l.data = dia(ultimo.value(QStringLiteral("A_DATA")));
            l.horaInicial = l.horaFinal = horaDe(ultimo.value(QStringLiteral("A_HORA")));
            l.quantidade = QString::number(quantidade);
            l.unitario = quantidade > 0 ? reais(soma / quantidade) : QString();
            l.valorTotal = reais(soma);
            if (novo)
                l.fator = kFatorNeutroGuia;
            if (codigoNaFrente) {
                QString prefixo;
                const QVariant tissbrasg = ultimo.value(QStringLiteral("TISSBRASG"));
                const QVariant tissbras = ultimo.value(QStringLiteral("TISSBRAS"));
                const QVariant simpro = ultimo.value(QStringLiteral("SIMPRO"));
                if (campoDe(plano, "PAGTGENERICO").trimmed() == QLatin1String("S") && !tissbrasg.isNull())
                    prefixo = CompletaEsquerda(tissbrasg.toString(), QStringLiteral("0"), 10) + QLatin1Char('-');
                else if (!conv.isEmpty() && !s(conv, "CODTISS").trimmed().isEmpty())
                    prefixo = s(conv, "CODTISS").trimmed() + QLatin1Char('-');
                else if (tissbras.isNull() && !simpro.isNull())
                    prefixo = FormataNumeroZeros(10, simpro.toDouble()) + QLatin1Char('-');
                else if (!tissbras.isNull())
                    prefixo = CompletaEsquerda(tissbras.toString(), QStringLiteral("0"), 10) + QLatin1Char('-');
                descricao = prefixo + descricao;
            }
            if (novo && !conv.isEmpty() && !s(conv, "TABELA").trimmed().isEmpty())
                l.tabela = s(conv, "TABELA");
            l.descricao = descricao;
            linhas_.push_back(std::move(l));
            i = j;
        }
    }
    // The film of the printed periods.
    if (tipo_ == 25 && !codigoFilme.isEmpty()) {
        QVariantMap vFilme = vPeriodos;
        const auto soma = linhasDe(d_,
                                   QStringLiteral("SELECT SUM(INTER3.A_FILME) AS FILME FROM INTER3 JOIN INTER2 ON "
                                                  "(INTER2.CODIGOINT = INTER3.CODIGOINT AND INTER2.TRATAMENTO = INTER3.TRATAMENTO)\n"
                                                  "WHERE INTER3.CODIGOINT = :CODIGOINT AND INTER2.INTER2NO IN (%1)\n"
                                                  "AND COALESCE(TRIM(INTER3.COBRAR), '') IN ('S', '')")
                                       .arg(marcas.join(QStringLiteral(", "))),
                                   vFilme);
        const util::Currency total = soma.empty() ? util::Currency() : dinheiro(soma.front().value(QStringLiteral("FILME")));
        if (total > util::Currency()) {
            LinhaDespesa f;
            f.cd = QStringLiteral("3");
            f.data = dia(cps.field(QStringLiteral("A_DATAFAT")).value());
            f.horaInicial = f.horaFinal = horaDe(cps.field(QStringLiteral("A_HORA")).value());
            f.tabela = tabMat.isEmpty() ? QStringLiteral("12") : tabMat;
            f.codigo = codigoFilme;
            const double filme = plano.field(QStringLiteral("FILME")).asFloat();
            f.quantidade = filme > 0 ? util::formatFloat(QStringLiteral("#,##0.0000"), total.toDouble() / filme) : QString();
            f.unitario = util::formatFloat(QStringLiteral("0.00"), filme);
            f.valorTotal = reais(total);
            f.fator = novo ? kFatorNeutroGuia : QString();
            f.descricao = QStringLiteral("Filme Radiológico");
            totais_.filme = total;
            filme_ = f;
        }
    }
    numeroGuia_ = numerosPeriodo_.empty() ? QString() : numerosPeriodo_.front();
}

const QString& GuiaOutrasDespesas::numeroGuiaDaLinha(int linha) const
{
    if (linha >= 0 && linha < int(linhas_.size()) && linhas_[size_t(linha)].periodo >= 0
        && linhas_[size_t(linha)].periodo < int(numerosPeriodo_.size()))
        return numerosPeriodo_[size_t(linhas_[size_t(linha)].periodo)];
    return numeroGuia_;
}
