// What the prescription window asks of forms and rules that other libraries (or later
// work) provide: each is assigned in the installer of the library that owns it, and a
// command whose hook is unassigned stays disabled.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

class TCad_NotaMed;

struct GanchosNotaMed {
    using Comando = std::function<void(TCad_NotaMed&)>;
    // Bottom bar.
    Comando Imprime, ImprimeExames, ImprimeParcial, Copia, Trava, Assina, Apache, FNP, FichaCCIH,
        RelatorioAntibiotico, OPME, FichaSinaisVitais, FichaHemo, GuardaModelo, Ajuda;
    // A new prescription from a template (its prescription's number).
    std::function<void(TCad_NotaMed&, int prescricao)> AplicaModelo;
};

GanchosNotaMed& Ganchos_NotaMed();

// What the checks after a saved drug line hand to the form where the missing document is
// filled in: the committee's request (an existing one, `indice`, already brought up to
// date, or a new one with these values, 0) and the antibiotic-use report (always new).
struct PedidoCCIH {
    int indice = 0;
    int prescricao = 0, codigocps = 0, produto = 0;
    QString antimicrobiano, cid, nomepac;
    QDateTime datainicio;
};
struct PedidoRelatorioAntibiotico {
    int prescricao = 0, codigocps = 0, produto = 0;
    QString nomepac;
    QDate inicio;
};
// The committee's authorization form "Comissão de Farmácia e Terapêutica - CCIH", shown
// modally over the prescription; its library assigns it.
std::function<void(TCad_NotaMed&, const PedidoCCIH&)>& AbreCCIH();
// The antibiotic-use report form "Controle de Antibiotico" with a new report, shown modally.
std::function<void(TCad_NotaMed&, const PedidoRelatorioAntibiotico&)>& AbreRelatorioAntibiotico();
