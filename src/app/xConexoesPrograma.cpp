#include "app/xConexoesPrograma.h"

#include <QDir>
#include <optional>

#include "core/xArquivosComSenha.h"
#include "core/xEncerramentoPorSinal.h"
#include "core/xFusoHorario.h"
#include "core/xSGBD.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

void AplicaFusoDaInstalacao(const QString& pasta)
{
    if (const QString fuso = FusoConfigurado(pasta); !AplicaFusoHorario(fuso))
        ui::Dialogs::warning(QStringLiteral("Fuso horário desconhecido em config.ini ([main] fuso=%1).\r"
                                            "As datas seguem o fuso desta máquina.")
                                 .arg(fuso));
}

bool ConectaBancosDaInstalacao(const QString& pasta)
{
    // The embedded engine takes over SIGTERM and SIGINT when it loads, also on an attach
    // that fails (the missing-database message then waits with the engine's handlers on,
    // whose shutdown thread races the program's exit): ours go back on after every attempt.
    db::Database::setAfterAttachAttempt(InstalaEncerramentoPorSinal);
    AvisaArquivosComSenhaExpostos({QDir(pasta).filePath(QStringLiteral("config.ini")), SegredosInstalacao::arquivoPadrao()});
    SGBD = new TSGBD({.pastaPrograma = pasta, .segredos = SegredosInstalacao::carrega()});
    if (SGBD->FalhaBancoPrincipal())
        return false;
    if (const std::optional<QString> fora = RelogioDoServidorForaDoFuso(*SGBD->Fatura, FusoConfigurado(pasta))) {
        ui::Dialogs::error(*fora);
        return false;
    }
    return true;
}
