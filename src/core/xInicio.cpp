/*
 * Runs the start-up steps in sequence under the exception guard and gives up with code 1 at the
 * first that fails or asks the program to end. The splash window is made after the first data and
 * main steps and shown only once its messages are set. From its creation on, an early exit must
 * release SplashForm first, because the global owns the window.
 */
#include "core/xInicio.h"

#include <QApplication>

#include "platform/ui/Application.h"
#include "platform/ui/ExceptionGuard.h"
#include "core/xSplashForm.h"

const QString TituloAplicacao = QStringLiteral("KALDORIN - Sistema de Atendimento Médico");

namespace {

// False when the step failed or asked the program to end.
bool cria(const std::function<void()>& etapa)
{
    if (etapa && !ui::guarded(etapa))
        return false;
    return !ui::Application::terminated();
}

void liberaSplash()
{
    if (SplashForm) {
        SplashForm->hide();
        delete std::exchange(SplashForm, nullptr);
    }
}

}  // namespace

int IniciaPrograma(const EtapasInicio& etapas)
{
    QApplication::setApplicationDisplayName(TituloAplicacao);

    bool configurou = false;
    // configurou is set inside the guarded call, so a throw, a false result and a requested end
    // lead to the same exit.
    if (!ui::guarded([&] { configurou = !etapas.SGBD || etapas.SGBD(); }) || !configurou ||
        ui::Application::terminated())
        return 1;
    for (const auto* etapa : {&etapas.Dados, &etapas.DadosCPSMED, &etapas.Principal})
        if (!cria(*etapa))
            return 1;

    SplashForm = new TSplashForm;
    for (const auto* etapa : {&etapas.DadosFinanceiro, &etapas.TabFiltro, &etapas.TabFiltroAlmoxa, &etapas.DadosEscalas})
        if (!cria(*etapa)) {
            liberaSplash();
            return 1;
        }

    SplashForm->repaint();
    SplashForm->MakeSplash(QStringLiteral("Carregando Base de Dados..."));
    SplashForm->MakeSplash(QStringLiteral("Inicializando o Sistema..."));
    SplashForm->show();
    for (const auto* etapa : {&etapas.Consulta, &etapas.Senha})
        if (!cria(*etapa)) {
            liberaSplash();
            return 1;
        }
    liberaSplash();

    return etapas.Executa ? etapas.Executa() : ui::Application::run();
}
