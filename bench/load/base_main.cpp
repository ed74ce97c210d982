// ws-carga-base: the rows a load run starts from, on a database just made from schema/:
// the institution, one health plan with its fee tables, procedures, professionals, beds,
// shared patients and outpatient attendances, and one user per workstation; optionally
// a history of past attendances, so that a plan that ignores an index shows; in the stock
// database, the customer the cashiers' receivables are launched for.
//   ws-carga-base CONEXAO POSTOS [ATENDIMENTOS_PASSADOS [CONEXAO_ALMOXARIFADO CONEXAO_FINANCEIRO]]
//   ws-carga-base --modelo ARQUIVO PASTA_DO_ESQUEMA   (the empty database the runs copy)
// The database's credentials come in ISC_USER and ISC_PASSWORD, the users' password in
// WS_CARGA_SENHA.
#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <cstdio>

#include "EstacaoCarga.h"
#include "core/xSenhaHash.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "registry/xfonetica.h"

namespace {
namespace WS_UNIDADE {

void linha(db::Database& banco, const char* tabela, const QVariantMap& colunas)
{
    QStringList nomes, params;
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
        nomes << it.key();
        params << QLatin1Char(':') + it.key();
    }
    db::exec(banco, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(QString::fromLatin1(tabela), nomes.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
             colunas);
}

QDateTime meiaNoite(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

}  // namespace WS_UNIDADE
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    namespace d = WS_UNIDADE;
    using namespace cargabase;
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--modelo")) {
        // Without forced writes, as the test fixtures make theirs: a run's database lives
        // on this machine for minutes and the server is stopped cleanly.
        try {
            db::Database modelo(QStringLiteral("modelo"));
            modelo.setDatabaseName(args[2]);
            if (qEnvironmentVariableIsSet("ISC_USER"))
                modelo.setUser(qEnvironmentVariable("ISC_USER"));
            modelo.setForcedWrites(false);
            modelo.create();
            db::SchemaLoader(modelo).applyFolder(args[3]);
            modelo.disconnect();
            return 0;
        } catch (const db::EngineError& e) {
            std::fprintf(stderr, "ws-carga-base: erro %ld: %s\n", e.gdscode(), qPrintable(e.text()));
            return 1;
        }
    }
    if (args.size() != 3 && args.size() != 4 && args.size() != 6) {
        std::fprintf(stderr, "uso: ws-carga-base CONEXAO POSTOS [ATENDIMENTOS_PASSADOS [CONEXAO_ALMOXARIFADO CONEXAO_FINANCEIRO]]\n");
        return 2;
    }
    const int postos = args[2].toInt();
    const int passados = args.size() >= 4 ? args[3].toInt() : 0;
    const QString senha = qEnvironmentVariable("WS_CARGA_SENHA");
    try {
        db::Database banco(QStringLiteral("base"));
        banco.setDatabaseName(args[1]);
        banco.setUser(qEnvironmentVariable("ISC_USER"));
        banco.setPassword(qEnvironmentVariable("ISC_PASSWORD"));
        const QDate hoje = QDate::currentDate();

        d::linha(banco, "EMPRESAS", {{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL DA CARGA"}, {"TIPOEMPRESA", "1"},
                                     {"CNPJ", "12.345.678/0001-90"}, {"CIDADE", "CURITIBA"}, {"UF", "PR"},
                                     // private-pay accounts go to the financial database
                                     {"EXPCPSPARTICULAR", "S"}});
        d::linha(banco, "TABELAHON", {{"NUMERO", 1}, {"DESCRICAO", "AMB 99"}, {"PADRAO", "4"}});
        d::linha(banco, "TABELAHON", {{"NUMERO", 2}, {"DESCRICAO", "TAXAS"}, {"PADRAO", "0"}});
        d::linha(banco, "MOEDASTAB", {{"MOEDAS", 5}, {"A_NOME", "MOEDA"}, {"A_VALOR", 0.5},
                                      {"A_INICIO", d::meiaNoite(QDate(2000, 1, 1))}, {"A_FIM", d::meiaNoite(QDate(2100, 1, 1))}});
        const QVariantMap plano{{"AMBULATORIO", "S"}, {"EMERGENCIA", "S"}, {"LIBERADO", "N"}, {"EMPRESA", 1},
                                {"FROMCONVENIO", 3}, {"TABHON", 1}, {"TABTAXA", 2}, {"TABCBHPM", 0}, {"MOETABHON", 5},
                                {"MOETABTAXA", 5}, {"MOETABEXAME", 5}, {"MOETABRX", 5}, {"MOEDATABTOM", 5}, {"FORMULA", 0}};
        QVariantMap carga = plano, particular = plano;
        carga.insert(QStringLiteral("CONVENIO"), kConvenio);
        carga.insert(QStringLiteral("A_NOME"), QStringLiteral("PLANO DA CARGA"));
        particular.insert(QStringLiteral("CONVENIO"), kConvenioParticular);
        particular.insert(QStringLiteral("A_NOME"), QStringLiteral("PARTICULAR DA CARGA"));
        particular.insert(QStringLiteral("PARTICULAR"), QStringLiteral("S"));
        d::linha(banco, "CONVENIO", carga);
        d::linha(banco, "CONVENIO", particular);
        // The plan's guide counters: SP/SADT numbers far from the consultation ones, so that
        // a guide numbered from the other series shows.
        d::linha(banco, "NUMERAGUIA", {{"CONVENIO", kConvenio}, {"CONSULTA", 0}, {"SADT", kSerieSadt}});
        const QStringList& codigos = codigosProcedimento();
        for (int k = 0; k < codigos.size(); ++k)
            d::linha(banco, "SERVICOS", {{"A_CODAMB", codigos[k]}, {"A_NOME", "PROCEDIMENTO " + codigos[k]}, {"TABELA", 1},
                                         {"ATIVO", "S"}, {"A_MINIMO", 0}, {"A_MAXIMO", 150}, {"CH", 100.0 + 10.0 * k},
                                         {"CO", 20.0}, {"A_FILME", 0.0}, {"A_TIPO", "C"},
                                         // no after-hours factor: the price is the same at any hour
                                         {"DHE", "N"}});
        // The consultation every new appointment gets.
        d::linha(banco, "SERVICOS", {{"A_CODAMB", "00010014"}, {"A_NOME", "CONSULTA"}, {"TABELA", 1}, {"ATIVO", "S"},
                                     {"A_MINIMO", 0}, {"A_MAXIMO", 200}, {"CH", 50.0}, {"CO", 0.0}, {"A_FILME", 0.0},
                                     {"A_TIPO", "C"}});
        for (int m = 1; m <= kProfissionais; ++m)
            d::linha(banco, "MEDICOS", {{"A_MEDICOS", m}, {"A_NOME", QStringLiteral("DR PROFISSIONAL %1").arg(m)},
                                        {"ATIVO", "S"}, {"AMB", "S"}, {"A_GRUPOM", 1}, {"TIPOCONSELHO", "CRM"},
                                        {"HORARIODUPLO", "N"}});
        for (int l = 1; l <= kLeitos; ++l)
            d::linha(banco, "LEITOS", {{"LEITO", l}, {"A_NOME", QStringLiteral("LEITO %1").arg(l)}, {"A_ATIVO", "S"},
                                       {"CODIGOINT", 0}, {"A_GRUPO", 1 + (l - 1) / 10}});
        for (int p = 1; p <= kPacientes; ++p) {
            const QString nome = QStringLiteral("PACIENTE BASE %1 SILVA").arg(p);
            d::linha(banco, "PACIENTE", {{"CODIGOPAC", p}, {"A_NOME", nome}, {"SEXO", p % 2 ? "F" : "M"},
                                         {"NASC", d::meiaNoite(QDate(1950 + p % 60, 1 + p % 12, 1 + p % 28))},
                                         {"CONVENIO", kConvenio}, {"ATIVO", "S"}, {"NOMEFONETICO", GeraFonetica(nome)}, {"SEGURADO", nome},
                                         {"ENDERECO", QStringLiteral("RUA %1").arg(p)}, {"MAE", "MARIA DA SILVA"},
                                         {"GAVETA", 1}, {"GAVETA1", 1}, {"CIDADE", "CURITIBA"}, {"UF", "PR"}, {"CODIGO", kUsuarioBase + 1},
                                         {"A_CODIGO1", kUsuarioBase + 1},
                                         {"IDENTIDADE", QStringLiteral("BASE-%1").arg(p)}});
        }
        for (int a = 1; a <= kAtendimentos; ++a)
            d::linha(banco, "CPS1", {{"CODIGOCPS", a}, {"CODIGOPAC", a},
                                     {"CONVENIO", a >= kPrimeiroParticular && a <= kUltimoParticular ? kConvenioParticular
                                                                                                     : kConvenio},
                                     {"CODIGOPLA", 1},
                                     {"A_DATAFAT", d::meiaNoite(hoje)}, {"A_DATA", d::meiaNoite(hoje)},
                                     {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(0, 1))},
                                     {"MEDRESP", 1 + a % kProfissionais}, {"FATURA", 0}, {"EMPRESA", 1},
                                     {"CODIGO", kUsuarioBase + 1}, {"A_CODIGO1", kUsuarioBase + 1}});
        // Accounts that already hold thousands of items, as a long stay's does, priced as
        // the run's pricing prices them: the desks post into them and the clerks total them.
        {
            QHash<QString, qint64> servico;
            db::Statement s(banco);
            s.setSql(QStringLiteral("SELECT A_CODAMB, CODIGOSERV FROM SERVICOS"));
            s.execute();
            while (s.next())
                servico.insert(s.value(0).toString().trimmed(), s.value(1).toLongLong());
            db::Statement item(banco);
            item.setSql(QStringLiteral("INSERT INTO CPS2 (INDICE, CODIGOCPS2, CODIGOAMB, CODIGOSERV, QUANTIDADE, VALOR, COBRAR) "
                                       "VALUES (:I, :C, :A, :S, 1, :V, 'S')"));
            for (int i = 1; i <= kContasGrandes * kItensContaGrande; ++i) {
                const QString& codigo = codigos.at(i % codigos.size());
                item.param(QStringLiteral("I")).setValue(i);
                item.param(QStringLiteral("C")).setValue(1 + (i - 1) / kItensContaGrande);
                item.param(QStringLiteral("A")).setValue(codigo);
                item.param(QStringLiteral("S")).setValue(servico.value(codigo));
                item.param(QStringLiteral("V")).setValue(precoDe(codigo));
                item.execute();
            }
        }
        // The kit: one of each procedure code, charged.
        d::linha(banco, "PACOTE1", {{"PACOTE", kKit}, {"NOME", "KIT DA CARGA"}});
        for (int k = 0; k < codigos.size(); ++k)
            d::linha(banco, "PACOTE4", {{"INDICE", k + 1}, {"PACOTE", kKit}, {"CODIGOAMB", codigos[k]}, {"QUANTIDADE", 1},
                                        {"COBRAR", "S"}});
        // The history: four in five outpatient visits (half of them never closed), one in
        // five inpatient stays discharged long ago, over ten years, of the shared patients.
        db::exec(banco, QStringLiteral(
                            "EXECUTE BLOCK (N INTEGER = :N, BASE INTEGER = :BASE, PACIENTES INTEGER = :PACIENTES, "
                            "CONVENIO INTEGER = :CONVENIO) AS DECLARE I INTEGER = 1; DECLARE ENTRADA DATE; BEGIN "
                            "WHILE (:I <= :N) DO BEGIN ENTRADA = CURRENT_DATE - 10 - MOD(:I, 3650); "
                            "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_LEITO, A_DATAFAT, A_DATA, "
                            "A_HORA, DATASAIDA, FATURA, EMPRESA) VALUES (:BASE + :I, MOD(:I, :PACIENTES) + 1, :CONVENIO, "
                            "IIF(MOD(:I, 5) = 0, 3, 1), 0, :ENTRADA, :ENTRADA, TIMESTAMP '1899-12-30 09:00', "
                            "IIF(MOD(:I, 5) = 0, :ENTRADA + 5, IIF(MOD(:I, 2) = 0, NULL, :ENTRADA)), 0, 1); "
                            "I = :I + 1; END END"),
                 {{QStringLiteral("N"), passados},
                  {QStringLiteral("BASE"), kPassadoBase},
                  {QStringLiteral("PACIENTES"), kPacientes},
                  {QStringLiteral("CONVENIO"), kConvenio}});
        // One hash for every user: the run's logins check it as the program does. The
        // department's financial one is what the cashiers' receivables are launched under.
        d::linha(banco, "DEPTO", {{"DEPTO", 1}, {"NOME", "RECEPCAO"}, {"DEPTOFIN", kDeptoFinanceiro}});
        const QString hash = senha::GeraHash(senha);
        // Every user may include, change and delete in the attendance record, and change a
        // private receipt's value (the cashier splits the net amount between cash and card).
        const QString programa = QString::fromUtf8(kProgramaAtendimento);
        d::linha(banco, "PROGRAMASX", {{"PROGRAMA", programa}, {"MENUHORIZONTAL", 2}, {"MENUVERTICAL", 0},
                                       {"SUBMENU", 0}, {"RELATORIO", "F"}});
        for (int n = 1; n <= postos; ++n) {
            d::linha(banco, "USUARIOS", {{"CODIGO", kUsuarioBase + n}, {"A_NOME", QStringLiteral("OPERADOR %1").arg(n)},
                                         {"ATIVO", "S"}, {"SENHA", hash}, {"MEDICO", 1 + n % kProfissionais}, {"DEPTO", 1}});
            d::linha(banco, "ACESSOSM", {{"OPERADOR", kUsuarioBase + n}, {"PROGRAMA", programa}, {"INCLUIR", "S"},
                                         {"ALTERAR", "S"}, {"EXCLUIR", "S"}, {"IMPRIMIR", "S"}});
            d::linha(banco, "USUARIOCONFIG", {{"SISTEMA", "VORSTAL"}, {"USUARIO", kUsuarioBase + n},
                                              {"PARAMETRO", "DescontoParticular"}, {"VALOR", "S"}});
        }
        d::linha(banco, "EMPRESACONFIG", {{"INDICE", 1}, {"SISTEMA", "VORSTAL"}, {"PARAMETRO", "BloqueiaHorarioIgual"},
                                          {"VALOR", "S"}});
        // The generators go past the seeded keys.
        db::exec(banco, QStringLiteral("ALTER SEQUENCE GEN_CODIGOPAC RESTART WITH %1").arg(kPacientes));
        db::exec(banco, QStringLiteral("ALTER SEQUENCE GEN_CPS1 RESTART WITH %1").arg(kAtendimentos));
        db::exec(banco, QStringLiteral("ALTER SEQUENCE GEN_EMPRESACONFIG RESTART WITH 1"));
        db::exec(banco, QStringLiteral("ALTER SEQUENCE GEN_CPS2 RESTART WITH %1").arg(kContasGrandes * kItensContaGrande));
        db::exec(banco, QStringLiteral("ALTER SEQUENCE GEN_USUARIO RESTART WITH %1").arg(kUsuarioBase + postos));
        banco.defaultTransaction().commit();
        banco.disconnect();
        if (args.size() == 6) {
            // The plan's customer in the stock database, with its nature of operation.
            db::Database almoxa(QStringLiteral("base_almoxa"));
            almoxa.setDatabaseName(args[4]);
            almoxa.setUser(qEnvironmentVariable("ISC_USER"));
            almoxa.setPassword(qEnvironmentVariable("ISC_PASSWORD"));
            d::linha(almoxa, "CADASTRO", {{"FORNECEDOR", kCliente}, {"NOME", "CLIENTE PARTICULAR DA CARGA"}, {"CONVENIO", kConvenioParticular},
                                          {"CUSTOS", kNaturezaReceita}, {"DEPTO", kDeptoFinanceiro}, {"TAXAADM", 0}});
            almoxa.defaultTransaction().commit();
            almoxa.disconnect();
            // The financial department and the nature of operation the receivables go under.
            db::Database financeiro(QStringLiteral("base_financeiro"));
            financeiro.setDatabaseName(args[5]);
            financeiro.setUser(qEnvironmentVariable("ISC_USER"));
            financeiro.setPassword(qEnvironmentVariable("ISC_PASSWORD"));
            d::linha(financeiro, "DEPARTAMENTO", {{"DEPTO", kDeptoFinanceiro}, {"NOME", "RECEPCAO"}});
            d::linha(financeiro, "CUSTOS", {{"CUSTOS", kNaturezaReceita}, {"NOME", "RECEITA DE ATENDIMENTOS"}});
            financeiro.defaultTransaction().commit();
            financeiro.disconnect();
        }
        std::printf("base da carga: %d profissionais, %d leitos, %d pacientes, %d atendimentos (%d com %d itens), "
                    "%d passados, %d usuários\n",
                    kProfissionais, kLeitos, kPacientes, kAtendimentos, kContasGrandes, kItensContaGrande, passados, postos);
        return 0;
    } catch (const db::EngineError& e) {
        std::fprintf(stderr, "ws-carga-base: erro %ld: %s\n", e.gdscode(), qPrintable(e.text()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ws-carga-base: %s\n", e.what());
    }
    return 1;
}
