// What the login dialog reads of the main window, and a login record that cannot be
// written: the work goes on and the program's log says what failed.
#include <QStringList>

#include "InicioTrabalhoFixture.h"

namespace logintrabalho {
namespace {

QStringList* linhasDoLog = nullptr;

void guardaLinha(QtMsgType, const QMessageLogContext&, const QString& texto)
{
    if (linhasDoLog)
        linhasDoLog->append(texto);
}

TEST_F(InicioTrabalho, theLoginDialogReadsTheMainWindowsNameAndSecondColour)
{
    Principal->NomeAplicativo = QStringLiteral("HOSPITAL DAS CLINICAS");
    Principal->corsecundaria = QColor(12, 34, 56);
    EXPECT_EQ(Principal->property("NomeAplicativo").toString(), "HOSPITAL DAS CLINICAS");
    EXPECT_EQ(Principal->property("corsecundaria").value<QColor>(), QColor(12, 34, 56));

    TSenha senha(Principal);
    senha.FormActivate();
    EXPECT_EQ(senha.LabelTopo->text(), "HOSPITAL DAS CLINICAS");
    EXPECT_EQ(senha.palette().color(QPalette::Window), QColor(12, 34, 56));
}

TEST_F(InicioTrabalho, aLoginRecordThatCannotBeWrittenIsLoggedAndTheWorkGoesOn)
{
    usuario(7);
    VersaoSistema = QString(40, QLatin1Char('v'));   // longer than LOGUSUARIO.VERSAO
    QStringList linhas;
    linhasDoLog = &linhas;
    const QtMessageHandler anterior = qInstallMessageHandler(guardaLinha);
    loga(7);
    qInstallMessageHandler(anterior);
    linhasDoLog = nullptr;

    EXPECT_EQ(Principal->UsuarioEmUso, "7");
    EXPECT_EQ(support::countRows(db(), "LOGUSUARIO"), 0);
    EXPECT_EQ(Principal->xxLogUsuario, 0);
    ASSERT_EQ(linhas.filter("Registro da entrada do usuário em LOGUSUARIO").size(), 1) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.filter("LOGUSUARIO").front().startsWith("workstation: "));
}

}  // namespace
}  // namespace logintrabalho
