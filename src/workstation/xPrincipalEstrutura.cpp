// The schema additions on request: started with the first argument "UPDATE", the program
// brings the main database up to the main schema folder (what the folder adds to tables
// that exist, and the tables that are missing). Every new or updated database gets the
// same additions from that folder, so nothing is tried at a user's login.
#include <QCoreApplication>
#include <QDir>

#include "data/xDados.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"
#include "workstation/xPrincipal.h"

void TPrincipal::AtualizaEstruturaBanco()
{
    AtualizaEstruturaBanco(QCoreApplication::arguments().mid(1));
}

void TPrincipal::AtualizaEstruturaBanco(const QStringList& argumentos)
{
    if (argumentos.isEmpty() || argumentos.first().toUpper() != QLatin1String("UPDATE") || !Dados)
        return;
    // The installation's schema folder: config.ini [main] esquema, else schema/main beside the program.
    const QString padrao = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("schema/main"));
    const QString pasta = IniConfig ? IniConfig->readString(QStringLiteral("main"), QStringLiteral("esquema"), padrao)
                                    : padrao;
    try {
        if (!QDir(pasta).exists())
            throw std::runtime_error(QStringLiteral("pasta %1 não encontrada").arg(pasta).toStdString());
        // What the shared transaction holds is committed first: the additions run in
        // transactions of their own.
        if (Dados->conexoes().TransFatura)
            Dados->conexoes().TransFatura->commitWork();
        db::SchemaLoader(*Dados->conexoes().Fatura).applyFolder(pasta);
    } catch (const std::exception& e) {
        ui::Dialogs::error(QStringLiteral("Não foi possível atualizar a estrutura do banco de dados:\r") +
                           QString::fromUtf8(e.what()));
    }
}
