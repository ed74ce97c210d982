// The update of empty full descriptions from the installation's reference CID database.
#include <QCoreApplication>

#include "consultation/cid/Cid10.h"
#include "core/xSegredosInstalacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

// Sets up the database object and hands it to the caller without opening the connection itself. A
// missing IniConfig and a blank path both give null.
std::unique_ptr<db::Database> AbreBancoReferenciaCid()
{
    const QString caminho =
        IniConfig ? IniConfig->readString(QStringLiteral("cidreferencia"), QStringLiteral("banco")).trimmed() : QString();
    if (caminho.isEmpty())
        return nullptr;
    auto banco = std::make_unique<db::Database>(QStringLiteral("cidreferencia"));
    banco->setDatabaseName(caminho);
    // The credentials live in the installation's secrets file, never in config.ini.
    const util::IniFile segredos(SegredosInstalacao::arquivoPadrao());
    const QString usuario = segredos.readString(QStringLiteral("cidreferencia"), QStringLiteral("usuario"));
    // An empty user or password is not set, which leaves the database object's own default in
    // place.
    if (!usuario.isEmpty())
        banco->setUser(usuario);
    const QString senha = segredos.readString(QStringLiteral("cidreferencia"), QStringLiteral("senha"));
    if (!senha.isEmpty())
        banco->setPassword(senha);
    return banco;
}

void TCad_Cid10::AtualizarViaWeb()
{
    if (!ui::Dialogs::confirm(QStringLiteral("Você gostaria realmente de Refazer o CID?")))
        return;
    std::unique_ptr<db::Database> referencia = AbreBancoReferenciaCid();
    if (!referencia) {
        ui::Dialogs::warning(QStringLiteral("O banco de referência do CID não está configurado."));
        return;
    }
    // The pointer is held in this method, so the reference database lives until the update ends
    // and is released on every way out.
    AtualizaPelaReferencia(*referencia);
}

void TCad_Cid10::AtualizaPelaReferencia(db::Database& referencia)
{
    db::Statement r(referencia);
    r.setSql(QStringLiteral("SELECT CID10, DESCR, DESCRICAO FROM CID ORDER BY CID10"));
    r.execute();
    // The reference rows are copied to memory and the statement closed before the updates begin,
    // so no cursor stays open there during the loop.
    std::vector<std::pair<QString, QString>> linhas;
    while (r.next())
        linhas.emplace_back(r.value(0).toString(), r.value(2).toString());
    r.close();
    for (const auto& [codigo, descricao] : linhas) {
        if (descricao.trimmed().isEmpty())
            continue;
        CID->close();
        // Borrows the registry's own dataset, narrowing it to one code at a time; aplicaCondicao
        // puts the user's WHERE back after the loop.
        CID->sql().setLine(1, QStringLiteral("WHERE CID10 = :CODIGO"));
        CID->param(QStringLiteral("CODIGO")).setValue(codigo);
        CID->open();
        // Codes absent from the registry are not added and a description already filled is not
        // overwritten, so a second run changes only what is still empty.
        if (CID->isEmpty() || !CID->field(QStringLiteral("DESCRICAO")).asString().trimmed().isEmpty())
            continue;
        CID->edit();
        CID->field(QStringLiteral("DESCRICAO")).setValue(descricao);
        CID->post();
        // Keeps the window responding during a long run. Queued events run here, which is why each
        // pass sets its filter and reopens the dataset anew.
        QCoreApplication::processEvents();
    }
    // Back to the list the user had.
    aplicaCondicao();
}
