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
    // "Ficha Hemo" opens the hemodialysis prescription of the form's AtendimentoDoCabecalho().
    Comando Imprime, ImprimeExames, ImprimeParcial, Copia, Trava, Assina, Apache, FNP, FichaCCIH, OPME,
        FichaSinaisVitais, FichaHemo, GuardaModelo, Ajuda;
    // "Mostra Bula": the leaflet of the current medication line's kit.
    Comando MostraBula;
    // "Evoluçoes" of the evolution notes: the print filter of the header's attendance.
    Comando ImprimeEvolucoes;
    // A new prescription from a template (its prescription's number and its title).
    std::function<void(TCad_NotaMed&, int prescricao, const QString& titulo)> AplicaModelo;
};

GanchosNotaMed& Ganchos_NotaMed();

// What the authorization check after a saved drug line hands to the committee's form: the
// request (an existing one, `indice`, already brought up to date, or a new one with these
// values, 0).
struct PedidoCCIH {
    int indice = 0;
    int prescricao = 0, codigocps = 0, produto = 0;
    QString antimicrobiano, cid, nomepac;
    QDateTime datainicio;
};
// The committee's authorization form "Comissão de Farmácia e Terapêutica - CCIH", shown
// modally over the prescription; its library assigns it.
std::function<void(TCad_NotaMed&, const PedidoCCIH&)>& AbreCCIH();

// The pharmacy's kit picker ("Kits"): the chosen kit, 0 when none. Unassigned, the
// prescription uses the lookup dialog's kind "Kits".
std::function<int(TCad_NotaMed&)>& ConsultaKitsNotaMed();
// The request of a non-standard drug for the prescription: the request of that generic
// name (a new one when there is none) with the line's posology, shown modally.
std::function<void(TCad_NotaMed&, const QString& nomegen, const QString& posologia)>& AbreProdNPadrao();
