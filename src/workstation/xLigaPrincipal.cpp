/*
 * Connects the hooks of JanelaPrincipal() to the main window through lambdas that capture nothing.
 * They read the global Principal when called, so LigaPrincipal() can run before the window is
 * made, and a call made after its destruction does nothing or returns an empty value.
 */
#include "workstation/xLigaPrincipal.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "data/xJanelaPrincipal.h"
#include "workstation/xPrincipal.h"

void LigaPrincipal()
{
    GanchosJanelaPrincipal& janela = JanelaPrincipal();
    janela.PacienteAtual = [] { return Principal ? Principal->pacienteatual : 0; };
    // Stores the number only; photo, name and vital signs are refreshed through the separate hooks
    // below.
    janela.FixaPacienteAtual = [](int codigocps) {
        if (Principal)
            Principal->pacienteatual = codigocps;
    };
    janela.MostraFotoPaciente = [] {
        if (Principal)
            Principal->ObtemImagemPac(Principal->ImageFoto);
    };
    janela.MostraNomePaciente = [](const QString& texto) {
        if (Principal && Principal->NomePaciente)
            Principal->NomePaciente->setText(texto);
    };
    janela.MostraUltimoSinaisVitais = [] {
        if (Principal)
            Principal->MostraUltimoSinaisVitais();
    };
    // The && test is the whole condition, so a missing window and a missing label both give an
    // empty text.
    janela.TituloTopo = [] { return Principal && Principal->LabelTopo ? Principal->LabelTopo->text() : QString(); };
    janela.PoeTituloTopo = [](const QString& texto) {
        if (Principal && Principal->LabelTopo)
            Principal->LabelTopo->setText(texto);
    };
    janela.MostraPainelPrincipal = [] {
        if (Principal && Principal->AreaCentral && Principal->PanelPrincipal)
            Principal->AreaCentral->setCurrentWidget(Principal->PanelPrincipal);
    };
    janela.Tamanho = [] { return Principal ? Principal->size() : QSize(); };
    // Text that is not a number, empty text included, becomes 0, the same answer as without a
    // window.
    janela.UsuarioEmUso = [] { return Principal ? Principal->UsuarioEmUso.toInt() : 0; };
    janela.MostraSobre = [] {
        if (Principal)
            Principal->MostraSobre();
    };
    janela.VoltaAsListas = [] {
        if (Principal)
            Principal->CasaClick();
    };
    janela.RecarregaConsultorio = [] {
        if (Principal)
            Principal->RecarregaConsultorio();
    };
    janela.RecarregaEmergencia = [] {
        if (Principal)
            Principal->RecarregaEmergencia();
    };
    janela.DesabilitaConsultaPrecos = [] {
        if (Principal && Principal->OpcaoTabx)
            Principal->OpcaoTabx->setEnabled(false);
    };
    janela.AbreProntuarioDoAtendimento = [](int codigocps) {
        // Without a window the answer is false, the same as for a refused opening.
        return Principal && Principal->AbreProntuarioDoAtendimento(codigocps);
    };
    janela.MapaCentroCirurgico = [] {
        if (Principal)
            Principal->Opcao20Click();
    };
}
