/*
 * Creates the master user of a new database, or reopens an existing one with a new password. Both
 * paths check for user 1, settle the password before anything is written, store its hash and
 * commit, and only then return the plain text. Their conditions are opposite: creation needs the
 * user to be absent, unblocking needs it to be present.
 */
#include "core/xPrimeiroAdministrador.h"

#include <QDateTime>

#include <openssl/rand.h>

#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "core/xSenhaHash.h"

QString GeraSenhaInicial()
{
    static const char letras[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    // Leaves out the string's terminating zero, which gives 56 characters.
    constexpr int total = sizeof(letras) - 1;
    QString senha;
    while (senha.size() < 16) {
        unsigned char b = 0;
        if (RAND_bytes(&b, 1) != 1)
            throw std::runtime_error("RAND_bytes falhou");
        // 256 % 56 is 32, so bytes from 224 to 255 are drawn again; the 224 values kept cover each
        // character exactly four times.
        if (b < 256 - 256 % total)   // no bias towards the first letters
            senha += QLatin1Char(letras[b % total]);
    }
    return senha;
}

QString MensagemTamanhoMinimoSenha()
{
    return QStringLiteral("Comprimento de Senha minimo = %1 caracteres").arg(senha::TamanhoMinimo);
}

namespace {
namespace WS_UNIDADE {

QString senhaEscolhidaOuGerada(const QString& escolhida)
{
    // Empty asks for a generated password, so it is not refused as too short.
    if (escolhida.isEmpty())
        return GeraSenhaInicial();
    if (escolhida.size() < senha::TamanhoMinimo)
        throw std::invalid_argument(MensagemTamanhoMinimoSenha().toStdString());
    return escolhida;
}

bool temAdministrador(db::Database& banco, db::Transaction& tr)
{
    return !db::scalar(banco, QStringLiteral("SELECT CODIGO FROM USUARIOS WHERE CODIGO = 1"), {}, &tr).isNull();
}

}  // namespace WS_UNIDADE
}  // namespace

std::optional<QString> CriaPrimeiroAdministrador(db::Database& banco, const QString& senhaInicial)
{
    db::Transaction& tr = banco.defaultTransaction();
    if (WS_UNIDADE::temAdministrador(banco, tr))
        return std::nullopt;
    // Stays outside the try block: a refused password throws before any write, with nothing to
    // roll back. The variable does not hide the namespace in senha::GeraHash, as a name before ::
    // is looked up among namespaces and types only.
    const QString senha = WS_UNIDADE::senhaEscolhidaOuGerada(senhaInicial);
    try {
        // The professional comes first because the user row stores its code. A rollback removes
        // the rows but does not give the generator number back, so a failed attempt leaves a gap.
        const qint64 medico = db::nextGeneratorValue(banco, QStringLiteral("GEN_MEDICOS"), 1, &tr);
        db::exec(banco,
                 QStringLiteral("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO) VALUES (:A_MEDICOS, :A_NOME, 'S')"),
                 {{"A_MEDICOS", medico}, {"A_NOME", QStringLiteral("ADMINISTRADOR")}}, &tr);
        db::exec(banco,
                 QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, SENHA, ATIVO, MEDICO, EXPIRA, SOLICITASENHA)\n"
                                "VALUES (1, :A_NOME, :SENHA, 'S', :MEDICO, :EXPIRA, 'S')"),
                 {{"A_NOME", QStringLiteral("ADMINISTRADOR")},
                  {"SENHA", senha::GeraHash(senha)},
                  {"MEDICO", medico},
                  {"EXPIRA", QDateTime::currentDateTime().addYears(1)}},
                 &tr);
        // Later users draw their codes after the master's.
        if (db::scalar(banco, QStringLiteral("SELECT GEN_ID(GEN_USUARIO, 0) FROM RDB$DATABASE"), {}, &tr).toLongLong() < 1)
            db::nextGeneratorValue(banco, QStringLiteral("GEN_USUARIO"), 1, &tr);
        tr.commit();
    } catch (...) {
        tr.rollback();
        throw;
    }
    return senha;
}

std::optional<QString> DesbloqueiaAdministrador(db::Database& banco, const QString& senhaInicial)
{
    db::Transaction& tr = banco.defaultTransaction();
    if (!WS_UNIDADE::temAdministrador(banco, tr))
        return std::nullopt;
    const QString senha = WS_UNIDADE::senhaEscolhidaOuGerada(senhaInicial);
    try {
        db::exec(banco,
                 QStringLiteral("UPDATE USUARIOS SET ATIVO = 'S', SENHA = :SENHA, SOLICITASENHA = 'S'\n"
                                "WHERE CODIGO = 1"),
                 {{"SENHA", senha::GeraHash(senha)}}, &tr);
        // The password is returned after this commit, so the caller does not show one that was not
        // stored.
        tr.commit();
    } catch (...) {
        tr.rollback();
        throw;
    }
    return senha;
}
