// What the desks do to the main window, which sits above them: make an attendance the
// current one (its number, the patient's photo and the name label of the top bar), refresh
// the vital signs, go back to the lists and reload them, and read the window's top title
// and size. The main window's installer assigns the members; until then each does nothing
// (the current attendance reads 0, the size is empty).
#pragma once

#include <QSize>
#include <QString>
#include <functional>

struct GanchosJanelaPrincipal {
    // CODIGOCPS of the current attendance, and its change.
    std::function<int()> PacienteAtual = [] { return 0; };
    std::function<void(int codigocps)> FixaPacienteAtual = [](int) {};
    // The shared patient's photo and the name label of the top bar.
    std::function<void()> MostraFotoPaciente = [] {};
    std::function<void(const QString& texto)> MostraNomePaciente = [](const QString&) {};
    std::function<void()> MostraUltimoSinaisVitais = [] {};
    // The caption of the top bar and the window's size.
    std::function<QString()> TituloTopo = [] { return QString(); };
    std::function<void(const QString& texto)> PoeTituloTopo = [](const QString&) {};
    // The lists' central panel brought back over the desks' windows.
    std::function<void()> MostraPainelPrincipal = [] {};
    std::function<QSize()> Tamanho = [] { return QSize(); };
    // The "home" button: back to the work lists; and the reload of two of them.
    std::function<void()> VoltaAsListas = [] {};
    std::function<void()> RecarregaConsultorio = [] {};
    std::function<void()> RecarregaEmergencia = [] {};
    // The tools button of the lists.
    std::function<void()> DesabilitaConsultaPrecos = [] {};
    // The consultation record on an attendance chosen by another window.
    std::function<bool(int codigocps)> AbreProntuarioDoAtendimento = [](int) { return false; };
    // The surgery map's handler of the menu: the top label, the access check, the selection.
    std::function<void()> MapaCentroCirurgico = [] {};
    // The program's about box; unassigned (no main window), the commands that show it are disabled.
    std::function<void()> MostraSobre;
    // The code of the user logged in at the main window (its w_Usuario); 0 before the login.
    std::function<int()> UsuarioEmUso = [] { return 0; };
};
GanchosJanelaPrincipal& JanelaPrincipal();
