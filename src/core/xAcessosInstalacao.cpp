/*
 * Grants, revokes and lists the rights users hold on programs, kept in ACESSOSM, with a history of
 * the changes. ConcedeAcesso and RevogaAcesso check user and name, then write the rights and the
 * history line in the database's default transaction, so both are kept or undone together. The
 * variants ending in PeloNome turn a caption into program names and call those two once per
 * program. Refusals travel as RecusaAcessos, and a name that is not recognised is answered with
 * the closest ones, found by edit distance.
 */
#include "core/xAcessosInstalacao.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>

#include <pwd.h>
#include <unistd.h>

#include "core/xLegendasProgramas.h"
#include "core/xRotinasTexto.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

// nomeLimpo refuses longer names, while registraHistorico cuts them to this size.
constexpr int TamanhoPrograma = 46;   // PROGRAMASX.PROGRAMA, ACESSOSM.PROGRAMA

QString sn(bool v)
{
    return v ? QStringLiteral("S") : QStringLiteral("N");
}

// NULL, blank or any other letter reads as no right; padding and letter case do not matter.
bool ehSim(const QVariant& v)
{
    return v.toString().trimmed().toUpper() == QLatin1String("S");
}

// Tests that the code exists and does not look at the active mark.
UsuarioDosAcessos exigeUsuario(db::Database& banco, int codigo)
{
    const std::optional<UsuarioDosAcessos> u = BuscaUsuarioDosAcessos(banco, codigo);
    if (!u)
        throw RecusaAcessos(QStringLiteral("Usuário %1 não cadastrado.").arg(codigo).toStdString());
    return *u;
}

// Trimming comes before both checks, so a name of blanks is refused as empty and outer blanks do
// not count towards the 46. The lookups rely on the trimmed result, as they compare it with
// TRIM(PROGRAMA).
QString nomeLimpo(const QString& programa)
{
    const QString nome = programa.trimmed();
    if (nome.isEmpty())
        throw RecusaAcessos("Informe o nome do programa.");
    if (nome.size() > TamanhoPrograma)
        throw RecusaAcessos(QStringLiteral("O nome do programa tem no máximo %1 caracteres: \"%2\".")
                                .arg(TamanhoPrograma)
                                .arg(nome)
                                .toStdString());
    return nome;
}

// The stored name of the program, whatever letter case it was typed in.
QVariant programaGuardado(db::Database& banco, const QString& nome, db::Transaction& tr)
{
    // Should the table hold several spellings of one name, the ordering makes the choice the same
    // each time.
    return db::scalar(banco,
                      QStringLiteral("SELECT FIRST 1 PROGRAMA FROM PROGRAMASX WHERE UPPER(TRIM(PROGRAMA)) = :P\n"
                                     "ORDER BY PROGRAMA"),
                      {{"P", nome.toUpper()}}, &tr);
}

// Insert and print rights give "incluir, imprimir"; no right at all gives "só consulta", since the
// row itself still exists. The same text goes into the history.
QString marcasDe(const DireitosConcedidos& d)
{
    QStringList m;
    if (d.incluir)
        m << QStringLiteral("incluir");
    if (d.alterar)
        m << QStringLiteral("alterar");
    if (d.excluir)
        m << QStringLiteral("excluir");
    if (d.imprimir)
        m << QStringLiteral("imprimir");
    return m.isEmpty() ? QStringLiteral("só consulta") : m.join(QStringLiteral(", "));
}

// The operating-system user running the tool, as the history names who made a change.
QString quemRoda()
{
    // getpwuid returns storage that a later call may overwrite, so the name is copied at once. The
    // USER variable serves when the system has no entry for the user.
    if (const passwd* p = ::getpwuid(::getuid()); p && p->pw_name)
        return QString::fromLocal8Bit(p->pw_name).left(64);
    return qEnvironmentVariable("USER").left(64);
}

// Does not commit: the line belongs to the caller's transaction and disappears with it on a
// rollback. A revocation passes a NULL `direitos`.
void registraHistorico(db::Database& banco, db::Transaction& tr, int usuario, const QString& programa,
                       const QString& acao, const QVariant& direitos)
{
    db::exec(banco,
             QStringLiteral("INSERT INTO HISTORICOACESSOS (MOMENTO, QUEM, OPERADOR, PROGRAMA, ACAO, DIREITOS)\n"
                            "VALUES (:MOMENTO, :QUEM, :OPERADOR, :PROGRAMA, :ACAO, :DIREITOS)"),
             {{"MOMENTO", QDateTime::currentDateTime()}, {"QUEM", quemRoda()}, {"OPERADOR", usuario},
              {"PROGRAMA", programa.left(TamanhoPrograma)}, {"ACAO", acao}, {"DIREITOS", direitos}},
             &tr);
}

// How far apart two names are, in letters typed, inserted or left out.
int distancia(const QString& a, const QString& b)
{
    // One row of the Levenshtein table is enough. After i rounds linha[j] is the distance between
    // the first i letters of `a` and the first j of `b`; the start values 0, 1, 2 and so on are
    // the cost of building `b` from nothing.
    std::vector<int> linha(size_t(b.size()) + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        linha[size_t(j)] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // Holds the previous round's value one column to the left, which the row itself has
        // already overwritten.
        int diagonal = linha[0];
        linha[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int acima = linha[size_t(j)];
            // The cheapest of leaving out a letter, inserting one, or replacing one, which is free
            // when the letters agree. "casa" against "caso" agrees three times and replaces once,
            // giving 1.
            linha[size_t(j)] = std::min({acima + 1, linha[size_t(j - 1)] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = acima;
        }
    }
    return linha[size_t(b.size())];
}

// simplified trims the ends and folds inner runs of blanks into one, so spacing and letter case
// add nothing to the distance.
QString chaveDeBusca(const QString& nome)
{
    return TiraAcentos(nome.simplified()).toLower();
}

// A name no program asks for: nothing is granted, and the names nearest to it are given.
[[noreturn]] void recusaDesconhecido(db::Database& banco, const QString& nome)
{
    // Known names not yet registered are added, so the suggestions also cover programs nobody has
    // opened; the case-insensitive test avoids offering one twice.
    QStringList nomes = ProgramasRegistrados(banco);
    for (const QString& n : NomesConhecidos())
        if (!nomes.contains(n, Qt::CaseInsensitive))
            nomes << n;
    const QStringList proximos = NomesProximos(nome, nomes);
    QString texto = QStringLiteral("O programa \"%1\" não é pedido por nenhum programa desta estação: nada foi concedido.")
                        .arg(nome);
    if (!proximos.isEmpty())
        texto += QStringLiteral("\nNomes próximos: \"%1\".").arg(proximos.join(QStringLiteral("\", \"")));
    texto += QStringLiteral("\nVeja todos com o comando programas (um programa que ainda não aparece lá é registrado "
                            "na primeira vez que alguém o abre na estação).");
    // Thrown inside ConcedeAcesso's try block, so the transaction is rolled back before the
    // refusal reaches the caller.
    throw RecusaAcessos(texto.toStdString());
}

}  // namespace

// Returns at most five names, nearest first.
QStringList NomesProximos(const QString& nome, const QStringList& nomes)
{
    const QString chave = chaveDeBusca(nome);
    std::vector<std::pair<int, QString>> achados;
    for (const QString& n : nomes) {
        const QString outra = chaveDeBusca(n);
        const int d = distancia(chave, outra);
        // Containment either way also counts, but from four letters on, as a shorter key would sit
        // inside too many names.
        const bool parte = chave.size() >= 4 && (outra.contains(chave) || chave.contains(outra));
        // The tolerance grows with the key: 4 letters allow a distance of 2, 12 letters allow 4.
        // "agenda" against "agenda medica" is 7 apart, yet is accepted as a part and ranked as 1.
        if (d <= std::max<qsizetype>(2, chave.size() / 3) || parte)
            achados.emplace_back(parte ? std::min(d, 1) : d, n);
    }
    // The stable sort keeps names of equal distance in the order they were given.
    std::stable_sort(achados.begin(), achados.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList r;
    for (const auto& [d, n] : achados)
        if (r.size() < 5)
            r << n;
    return r;
}

std::vector<RegistroHistoricoAcessos> HistoricoDosAcessos(db::Database& banco, std::optional<int> usuario)
{
    db::Statement q(banco, &banco.defaultTransaction());
    // The filter is present just when a user was given, and the parameter below must be set under
    // the same condition.
    q.setSql(QStringLiteral("SELECT MOMENTO, QUEM, OPERADOR, PROGRAMA, ACAO, DIREITOS FROM HISTORICOACESSOS\n%1"
                            "ORDER BY REGISTRO")
                 .arg(usuario ? QStringLiteral("WHERE OPERADOR = :OPERADOR\n") : QString()));
    if (usuario)
        q.param(QStringLiteral("OPERADOR")).setValue(*usuario);
    q.execute();
    std::vector<RegistroHistoricoAcessos> lista;
    while (q.next())
        lista.push_back({q.value(0).toDateTime(), q.value(1).toString().trimmed(), q.value(2).toInt(),
                         q.value(3).toString().trimmed(), q.value(4).toString().trimmed(), q.value(5).toString().trimmed()});
    return lista;
}

QString DireitosEscritos(const DireitosConcedidos& d)
{
    return marcasDe(d);
}

std::optional<UsuarioDosAcessos> BuscaUsuarioDosAcessos(db::Database& banco, int codigo)
{
    db::Statement q(banco, &banco.defaultTransaction());
    q.setSql(QStringLiteral("SELECT CODIGO, A_NOME, ATIVO FROM USUARIOS WHERE CODIGO = :CODIGO"));
    q.param(QStringLiteral("CODIGO")).setValue(codigo);
    q.execute();
    if (!q.next())
        return std::nullopt;
    UsuarioDosAcessos u{q.value(0).toInt(), q.value(1).toString().trimmed(), ehSim(q.value(2))};
    q.close();
    return u;
}

QStringList ProgramasRegistrados(db::Database& banco)
{
    db::Statement q(banco, &banco.defaultTransaction());
    q.setSql(QStringLiteral("SELECT PROGRAMA FROM PROGRAMASX ORDER BY PROGRAMA"));
    q.execute();
    QStringList nomes;
    while (q.next())
        nomes << q.value(0).toString().trimmed();
    return nomes;
}

std::vector<AcessoDoUsuario> AcessosDoUsuario(db::Database& banco, int usuario)
{
    db::Statement q(banco, &banco.defaultTransaction());
    q.setSql(QStringLiteral("SELECT PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR FROM ACESSOSM\n"
                            "WHERE OPERADOR = :OPERADOR ORDER BY PROGRAMA, ACESSO"));
    q.param(QStringLiteral("OPERADOR")).setValue(usuario);
    q.execute();
    std::vector<AcessoDoUsuario> lista;
    // The marks fill the rights by position, so the SELECT columns and these braces must change
    // together.
    while (q.next())
        lista.push_back({q.value(0).toString().trimmed(),
                         {ehSim(q.value(1)), ehSim(q.value(2)), ehSim(q.value(3)), ehSim(q.value(4))}});
    return lista;
}

// Replaces the earlier rights and does not add to them: granting print alone to a user who could
// insert leaves print alone. Returns the name as registered, which may differ in letter case from
// the one passed.
QString ConcedeAcesso(db::Database& banco, int usuario, const QString& programa, const DireitosConcedidos& direitos)
{
    exigeUsuario(banco, usuario);
    const QString nome = nomeLimpo(programa);
    // The default transaction is shared, so the commit or rollback below also settles work a
    // caller left pending on it.
    db::Transaction& tr = banco.defaultTransaction();
    try {
        QVariant guardado = programaGuardado(banco, nome, tr);
        if (guardado.isNull()) {
            // Registered as the rights check registers a program it is first asked about;
            // a name it is never asked about would grant nothing.
            const QString conhecido = NomeConhecido(nome);
            if (conhecido.isEmpty())
                recusaDesconhecido(banco, nome);
            db::exec(banco,
                     QStringLiteral("INSERT INTO PROGRAMASX (PROGRAMA, MENUHORIZONTAL, MENUVERTICAL, SUBMENU, RELATORIO)\n"
                                    "VALUES (:PROGRAMA, 0, 0, -1, 'F')"),
                     {{"PROGRAMA", conhecido.trimmed()}}, &tr);
            guardado = conhecido.trimmed();
        }
        // Deleting and inserting under the registered spelling keeps one form of the name in
        // ACESSOSM, however it was typed.
        const QString stored = guardado.toString().trimmed();
        const QVariantMap valores{{"OPERADOR", usuario},       {"PROGRAMA", stored},
                                  {"INCLUIR", sn(direitos.incluir)}, {"ALTERAR", sn(direitos.alterar)},
                                  {"EXCLUIR", sn(direitos.excluir)}, {"IMPRIMIR", sn(direitos.imprimir)}};
        // One row per user and program: the rights check reads the first it finds.
        db::exec(banco,
                 QStringLiteral("DELETE FROM ACESSOSM WHERE OPERADOR = :OPERADOR AND UPPER(TRIM(PROGRAMA)) = :P"),
                 {{"OPERADOR", usuario}, {"P", stored.toUpper()}}, &tr);
        db::exec(banco,
                 QStringLiteral("INSERT INTO ACESSOSM (OPERADOR, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR)\n"
                                "VALUES (:OPERADOR, :PROGRAMA, :INCLUIR, :ALTERAR, :EXCLUIR, :IMPRIMIR)"),
                 valores, &tr);
        registraHistorico(banco, tr, usuario, stored, QStringLiteral("CONCEDE"), marcasDe(direitos));
        tr.commit();
        return stored;
    } catch (...) {
        // Undoes a new PROGRAMASX row as well, so a failed grant does not leave the program
        // registered.
        tr.rollback();
        throw;
    }
}

// The name need not be registered. If the user has no row for it the result is 0, which is not an
// error.
int RevogaAcesso(db::Database& banco, int usuario, const QString& programa)
{
    exigeUsuario(banco, usuario);
    const QString nome = nomeLimpo(programa);
    db::Transaction& tr = banco.defaultTransaction();
    try {
        const int removidos =
            db::exec(banco,
                     QStringLiteral("DELETE FROM ACESSOSM WHERE OPERADOR = :OPERADOR AND UPPER(TRIM(PROGRAMA)) = :P"),
                     {{"OPERADOR", usuario}, {"P", nome.toUpper()}}, &tr);
        // The history records a revocation only when rows were deleted, under the name as passed.
        if (removidos > 0)
            registraHistorico(banco, tr, usuario, nome, QStringLiteral("REVOGA"), QVariant());
        tr.commit();
        return removidos;
    } catch (...) {
        tr.rollback();
        throw;
    }
}

std::vector<ProgramaDosAcessos> ProgramasComLegendas(db::Database& banco)
{
    std::vector<ProgramaDosAcessos> lista;
    QSet<QString> vistos;
    // Registered programs go first and leave their upper-cased names in `vistos`, so the second
    // loop adds just those known by caption alone, marked false.
    for (const QString& p : ProgramasRegistrados(banco)) {
        lista.push_back({p, LegendasDoPrograma(p), true});
        vistos.insert(p.toUpper());
    }
    for (const QString& p : ProgramasComLegenda())
        if (!vistos.contains(p.toUpper()))
            lista.push_back({p, LegendasDoPrograma(p), false});
    // Needed because the two sources were appended one after the other.
    std::sort(lista.begin(), lista.end(), [](const ProgramaDosAcessos& a, const ProgramaDosAcessos& b) {
        return a.programa.compare(b.programa, Qt::CaseInsensitive) < 0;
    });
    return lista;
}

// A text that matches no caption is taken as the program name itself.
QStringList ConcedeAcessoPeloNome(db::Database& banco, int usuario, const QString& nome,
                                  const DireitosConcedidos& direitos)
{
    const QStringList programas = ProgramasDaLegenda(nome);
    if (programas.isEmpty())
        return {ConcedeAcesso(banco, usuario, nome, direitos)};
    exigeUsuario(banco, usuario);
    QStringList concedidos;
    // Each call commits by itself: if the third of three programs is refused, the first two stay
    // granted and the exception replaces the list.
    for (const QString& p : programas)
        concedidos << ConcedeAcesso(banco, usuario, p, direitos);
    return concedidos;
}

// Adds up the rows removed over all programs of the caption. Each program is committed separately
// here too.
int RevogaAcessoPeloNome(db::Database& banco, int usuario, const QString& nome)
{
    const QStringList programas = ProgramasDaLegenda(nome);
    if (programas.isEmpty())
        return RevogaAcesso(banco, usuario, nome);
    int removidos = 0;
    for (const QString& p : programas)
        removidos += RevogaAcesso(banco, usuario, p);
    return removidos;
}
