#include "core/xAcessosInstalacao.h"

#include <QSet>
#include <algorithm>

#include "core/xLegendasProgramas.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

constexpr int TamanhoPrograma = 46;   // PROGRAMASX.PROGRAMA, ACESSOSM.PROGRAMA

QString sn(bool v)
{
    return v ? QStringLiteral("S") : QStringLiteral("N");
}

bool ehSim(const QVariant& v)
{
    return v.toString().trimmed().toUpper() == QLatin1String("S");
}

UsuarioDosAcessos exigeUsuario(db::Database& banco, int codigo)
{
    const std::optional<UsuarioDosAcessos> u = BuscaUsuarioDosAcessos(banco, codigo);
    if (!u)
        throw RecusaAcessos(QStringLiteral("Usuário %1 não cadastrado.").arg(codigo).toStdString());
    return *u;
}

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
    return db::scalar(banco,
                      QStringLiteral("SELECT FIRST 1 PROGRAMA FROM PROGRAMASX WHERE UPPER(TRIM(PROGRAMA)) = :P\n"
                                     "ORDER BY PROGRAMA"),
                      {{"P", nome.toUpper()}}, &tr);
}

}  // namespace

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
    while (q.next())
        lista.push_back({q.value(0).toString().trimmed(),
                         {ehSim(q.value(1)), ehSim(q.value(2)), ehSim(q.value(3)), ehSim(q.value(4))}});
    return lista;
}

QString ConcedeAcesso(db::Database& banco, int usuario, const QString& programa, const DireitosConcedidos& direitos,
                      bool registra)
{
    exigeUsuario(banco, usuario);
    const QString nome = nomeLimpo(programa);
    db::Transaction& tr = banco.defaultTransaction();
    try {
        QVariant guardado = programaGuardado(banco, nome, tr);
        if (guardado.isNull()) {
            if (!registra)
                throw RecusaAcessos(QStringLiteral("O programa \"%1\" não está registrado. Veja os registrados com o "
                                                   "comando programas, ou registre-o com --registra.")
                                        .arg(nome)
                                        .toStdString());
            db::exec(banco,
                     QStringLiteral("INSERT INTO PROGRAMASX (PROGRAMA, MENUHORIZONTAL, MENUVERTICAL, SUBMENU, RELATORIO)\n"
                                    "VALUES (:PROGRAMA, 0, 0, -1, 'F')"),
                     {{"PROGRAMA", nome}}, &tr);
            guardado = nome;
        }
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
        tr.commit();
        return stored;
    } catch (...) {
        tr.rollback();
        throw;
    }
}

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
    for (const QString& p : ProgramasRegistrados(banco)) {
        lista.push_back({p, LegendasDoPrograma(p), true});
        vistos.insert(p.toUpper());
    }
    for (const QString& p : ProgramasComLegenda())
        if (!vistos.contains(p.toUpper()))
            lista.push_back({p, LegendasDoPrograma(p), false});
    std::sort(lista.begin(), lista.end(), [](const ProgramaDosAcessos& a, const ProgramaDosAcessos& b) {
        return a.programa.compare(b.programa, Qt::CaseInsensitive) < 0;
    });
    return lista;
}

QStringList ConcedeAcessoPeloNome(db::Database& banco, int usuario, const QString& nome,
                                  const DireitosConcedidos& direitos, bool registra)
{
    const QStringList programas = ProgramasDaLegenda(nome);
    if (programas.isEmpty())
        return {ConcedeAcesso(banco, usuario, nome, direitos, registra)};
    exigeUsuario(banco, usuario);
    QStringList concedidos;
    for (const QString& p : programas)
        concedidos << ConcedeAcesso(banco, usuario, p, direitos, true);
    return concedidos;
}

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
