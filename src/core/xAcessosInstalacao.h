// A user's program rights kept from the shell of an installation (ws-acessos): the rows
// of ACESSOSM that the desks' rights check reads (one per user and program, the program
// named as PROGRAMASX names it), listed, granted and revoked. The master user (code 1)
// needs none: it may use everything.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace db {
class Database;
}

struct UsuarioDosAcessos {
    int codigo = 0;
    QString nome;
    bool ativo = false;
};

// What a right lets a user do in a program beyond opening it.
struct DireitosConcedidos {
    bool incluir = false, alterar = false, excluir = false, imprimir = false;
};

struct AcessoDoUsuario {
    QString programa;
    DireitosConcedidos direitos;
};

// A refusal in the tool's words (unknown user or program, a name too long): nothing was
// written.
class RecusaAcessos : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::optional<UsuarioDosAcessos> BuscaUsuarioDosAcessos(db::Database& banco, int codigo);

// The programs the rights may name, in name order.
QStringList ProgramasRegistrados(db::Database& banco);

// A program with the menu captions that check it (xLegendasProgramas.h); `registrado`
// false for one of those the program has not registered yet.
struct ProgramaDosAcessos {
    QString programa;
    QStringList legendas;
    bool registrado = true;
};
// The registered programs and those the captions name, in name order.
std::vector<ProgramaDosAcessos> ProgramasComLegendas(db::Database& banco);

// The user's rights, in program order.
std::vector<AcessoDoUsuario> AcessosDoUsuario(db::Database& banco, int usuario);

// Grants the program (named in any letter case) to the user with these rights; a right
// the user holds already is replaced by these. A program PROGRAMASX does not name yet is
// stored as the rights check itself registers a program it is first asked about, when it
// is one the program asks about (xLegendasProgramas.h); any other name is refused with the
// names nearest to it. Returns the program's stored name. Each grant and revocation is
// kept in HISTORICOACESSOS with the operating-system user and the moment.
QString ConcedeAcesso(db::Database& banco, int usuario, const QString& programa, const DireitosConcedidos& direitos);

// Takes the program (in any letter case) from the user; returns the rows removed (0: the
// user did not have it).
int RevogaAcesso(db::Database& banco, int usuario, const QString& programa);

// As above, by a program's name or by the caption of a menu entry, which stands for the
// programs that entry checks (registered when new: the caption names them). Return the
// programs granted, or the rows removed.
QStringList ConcedeAcessoPeloNome(db::Database& banco, int usuario, const QString& nome,
                                  const DireitosConcedidos& direitos);
int RevogaAcessoPeloNome(db::Database& banco, int usuario, const QString& nome);

// The names of `nomes` nearest to `nome` (accents, letter case and spacing aside; a few
// letters apart, or one containing the other), nearest first, five at most.
QStringList NomesProximos(const QString& nome, const QStringList& nomes);

// The rights as the tool writes them: "incluir, alterar", "só consulta".
QString DireitosEscritos(const DireitosConcedidos& d);

// One grant ("CONCEDE", with the rights granted) or revocation ("REVOGA") of the history.
struct RegistroHistoricoAcessos {
    QDateTime momento;
    QString quem;
    int usuario = 0;
    QString programa, acao, direitos;
};
// The history of every user's rights, or of one user's, oldest first.
std::vector<RegistroHistoricoAcessos> HistoricoDosAcessos(db::Database& banco, std::optional<int> usuario);
